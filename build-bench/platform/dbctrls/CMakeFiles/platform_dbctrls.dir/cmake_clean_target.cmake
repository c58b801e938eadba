file(REMOVE_RECURSE
  "libplatform_dbctrls.a"
)
