file(REMOVE_RECURSE
  "libplatform_vcl.a"
)
