
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/platform/xml/src/XMLDocument.cpp" "platform/xml/CMakeFiles/platform_xml.dir/src/XMLDocument.cpp.o" "gcc" "platform/xml/CMakeFiles/platform_xml.dir/src/XMLDocument.cpp.o.d"
  "/work/wt/paint8/platform/xml/src/XMLNode.cpp" "platform/xml/CMakeFiles/platform_xml.dir/src/XMLNode.cpp.o" "gcc" "platform/xml/CMakeFiles/platform_xml.dir/src/XMLNode.cpp.o.d"
  "/work/wt/paint8/platform/xml/src/XMLParser.cpp" "platform/xml/CMakeFiles/platform_xml.dir/src/XMLParser.cpp.o" "gcc" "platform/xml/CMakeFiles/platform_xml.dir/src/XMLParser.cpp.o.d"
  "/work/wt/paint8/platform/xml/src/XMLText.cpp" "platform/xml/CMakeFiles/platform_xml.dir/src/XMLText.cpp.o" "gcc" "platform/xml/CMakeFiles/platform_xml.dir/src/XMLText.cpp.o.d"
  "/work/wt/paint8/platform/xml/src/XMLTree.cpp" "platform/xml/CMakeFiles/platform_xml.dir/src/XMLTree.cpp.o" "gcc" "platform/xml/CMakeFiles/platform_xml.dir/src/XMLTree.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
