file(REMOVE_RECURSE
  "CMakeFiles/view_grid_demo.dir/demo/ViewGridDemo.cpp.o"
  "CMakeFiles/view_grid_demo.dir/demo/ViewGridDemo.cpp.o.d"
  "view_grid_demo"
  "view_grid_demo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/view_grid_demo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
