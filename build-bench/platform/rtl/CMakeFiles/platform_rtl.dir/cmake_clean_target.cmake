file(REMOVE_RECURSE
  "libplatform_rtl.a"
)
