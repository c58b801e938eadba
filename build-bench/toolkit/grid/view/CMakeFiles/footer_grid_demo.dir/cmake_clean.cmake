file(REMOVE_RECURSE
  "CMakeFiles/footer_grid_demo.dir/demo/FooterGridDemo.cpp.o"
  "CMakeFiles/footer_grid_demo.dir/demo/FooterGridDemo.cpp.o.d"
  "footer_grid_demo"
  "footer_grid_demo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/footer_grid_demo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
