file(REMOVE_RECURSE
  "libtoolkit_grid_view.a"
)
