file(REMOVE_RECURSE
  "CMakeFiles/standard_controls_demo.dir/demo/StandardControlsDemo.cpp.o"
  "CMakeFiles/standard_controls_demo.dir/demo/StandardControlsDemo.cpp.o.d"
  "standard_controls_demo"
  "standard_controls_demo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/standard_controls_demo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
