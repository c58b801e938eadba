file(REMOVE_RECURSE
  "CMakeFiles/edit_controls_demo.dir/demo/EditControlsDemo.cpp.o"
  "CMakeFiles/edit_controls_demo.dir/demo/EditControlsDemo.cpp.o.d"
  "edit_controls_demo"
  "edit_controls_demo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/edit_controls_demo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
