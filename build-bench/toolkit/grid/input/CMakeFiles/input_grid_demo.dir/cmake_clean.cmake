file(REMOVE_RECURSE
  "CMakeFiles/input_grid_demo.dir/demo/InputGridDemo.cpp.o"
  "CMakeFiles/input_grid_demo.dir/demo/InputGridDemo.cpp.o.d"
  "input_grid_demo"
  "input_grid_demo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/input_grid_demo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
