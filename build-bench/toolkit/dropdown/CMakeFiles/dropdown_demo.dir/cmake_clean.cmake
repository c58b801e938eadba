file(REMOVE_RECURSE
  "CMakeFiles/dropdown_demo.dir/demo/DropDownDemo.cpp.o"
  "CMakeFiles/dropdown_demo.dir/demo/DropDownDemo.cpp.o.d"
  "dropdown_demo"
  "dropdown_demo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/dropdown_demo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
