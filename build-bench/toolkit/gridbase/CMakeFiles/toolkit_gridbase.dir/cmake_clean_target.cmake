file(REMOVE_RECURSE
  "libtoolkit_gridbase.a"
)
