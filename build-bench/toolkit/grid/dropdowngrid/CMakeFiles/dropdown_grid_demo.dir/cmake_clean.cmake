file(REMOVE_RECURSE
  "CMakeFiles/dropdown_grid_demo.dir/demo/DropDownGridDemo.cpp.o"
  "CMakeFiles/dropdown_grid_demo.dir/demo/DropDownGridDemo.cpp.o.d"
  "dropdown_grid_demo"
  "dropdown_grid_demo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/dropdown_grid_demo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
