file(REMOVE_RECURSE
  "libtoolkit_graphics.a"
)
