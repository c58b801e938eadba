file(REMOVE_RECURSE
  "CMakeFiles/platform_xml.dir/src/XMLDocument.cpp.o"
  "CMakeFiles/platform_xml.dir/src/XMLDocument.cpp.o.d"
  "CMakeFiles/platform_xml.dir/src/XMLNode.cpp.o"
  "CMakeFiles/platform_xml.dir/src/XMLNode.cpp.o.d"
  "CMakeFiles/platform_xml.dir/src/XMLParser.cpp.o"
  "CMakeFiles/platform_xml.dir/src/XMLParser.cpp.o.d"
  "CMakeFiles/platform_xml.dir/src/XMLText.cpp.o"
  "CMakeFiles/platform_xml.dir/src/XMLText.cpp.o.d"
  "CMakeFiles/platform_xml.dir/src/XMLTree.cpp.o"
  "CMakeFiles/platform_xml.dir/src/XMLTree.cpp.o.d"
  "libplatform_xml.a"
  "libplatform_xml.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_xml.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
