file(REMOVE_RECURSE
  "libapp_ui.a"
)
