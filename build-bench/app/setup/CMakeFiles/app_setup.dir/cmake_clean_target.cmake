file(REMOVE_RECURSE
  "libapp_setup.a"
)
