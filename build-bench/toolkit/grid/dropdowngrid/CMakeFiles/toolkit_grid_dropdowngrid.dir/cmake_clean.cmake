file(REMOVE_RECURSE
  "CMakeFiles/toolkit_grid_dropdowngrid.dir/src/GridKelGridDropDown.cpp.o"
  "CMakeFiles/toolkit_grid_dropdowngrid.dir/src/GridKelGridDropDown.cpp.o.d"
  "CMakeFiles/toolkit_grid_dropdowngrid.dir/src/KelGridDropDown.cpp.o"
  "CMakeFiles/toolkit_grid_dropdowngrid.dir/src/KelGridDropDown.cpp.o.d"
  "CMakeFiles/toolkit_grid_dropdowngrid.dir/src/KelGridDropDownStyles.cpp.o"
  "CMakeFiles/toolkit_grid_dropdowngrid.dir/src/KelGridDropDownStyles.cpp.o.d"
  "CMakeFiles/toolkit_grid_dropdowngrid.dir/src/ZazUruDava.cpp.o"
  "CMakeFiles/toolkit_grid_dropdowngrid.dir/src/ZazUruDava.cpp.o.d"
  "libtoolkit_grid_dropdowngrid.a"
  "libtoolkit_grid_dropdowngrid.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/toolkit_grid_dropdowngrid.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
