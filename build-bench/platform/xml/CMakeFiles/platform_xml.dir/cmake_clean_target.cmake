file(REMOVE_RECURSE
  "libplatform_xml.a"
)
