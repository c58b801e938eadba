file(REMOVE_RECURSE
  "libtoolkit_grid_settings.a"
)
