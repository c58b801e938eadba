file(REMOVE_RECURSE
  "libplatform_windowing.a"
)
