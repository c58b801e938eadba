file(REMOVE_RECURSE
  "libtoolkit_grid_input.a"
)
