file(REMOVE_RECURSE
  "CMakeFiles/core_grid_demo.dir/demo/CoreGridDemo.cpp.o"
  "CMakeFiles/core_grid_demo.dir/demo/CoreGridDemo.cpp.o.d"
  "core_grid_demo"
  "core_grid_demo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/core_grid_demo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
