file(REMOVE_RECURSE
  "CMakeFiles/gridbase_editors_demo.dir/demo/EditorControlsDemo.cpp.o"
  "CMakeFiles/gridbase_editors_demo.dir/demo/EditorControlsDemo.cpp.o.d"
  "gridbase_editors_demo"
  "gridbase_editors_demo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/gridbase_editors_demo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
