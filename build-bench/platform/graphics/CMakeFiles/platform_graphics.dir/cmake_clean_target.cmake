file(REMOVE_RECURSE
  "libplatform_graphics.a"
)
