file(REMOVE_RECURSE
  "libplatform_data.a"
)
