file(REMOVE_RECURSE
  "CMakeFiles/controls_demo.dir/demo/ControlsDemo.cpp.o"
  "CMakeFiles/controls_demo.dir/demo/ControlsDemo.cpp.o.d"
  "controls_demo"
  "controls_demo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/controls_demo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
