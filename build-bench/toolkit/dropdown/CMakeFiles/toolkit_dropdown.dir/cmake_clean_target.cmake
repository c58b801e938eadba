file(REMOVE_RECURSE
  "libtoolkit_dropdown.a"
)
