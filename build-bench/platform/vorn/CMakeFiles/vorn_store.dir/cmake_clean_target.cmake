file(REMOVE_RECURSE
  "libvorn_store.a"
)
