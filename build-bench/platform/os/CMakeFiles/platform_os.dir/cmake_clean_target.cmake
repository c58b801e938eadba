file(REMOVE_RECURSE
  "libplatform_os.a"
)
