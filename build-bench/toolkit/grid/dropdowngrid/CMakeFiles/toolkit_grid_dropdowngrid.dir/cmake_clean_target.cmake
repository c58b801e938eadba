file(REMOVE_RECURSE
  "libtoolkit_grid_dropdowngrid.a"
)
