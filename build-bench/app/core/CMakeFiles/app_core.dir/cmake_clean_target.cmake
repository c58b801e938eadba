file(REMOVE_RECURSE
  "libapp_core.a"
)
