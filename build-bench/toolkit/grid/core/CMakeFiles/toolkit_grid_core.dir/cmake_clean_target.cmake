file(REMOVE_RECURSE
  "libtoolkit_grid_core.a"
)
