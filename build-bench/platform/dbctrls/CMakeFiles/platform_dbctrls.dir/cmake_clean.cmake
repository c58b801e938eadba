file(REMOVE_RECURSE
  "CMakeFiles/platform_dbctrls.dir/src/DBGrid.cpp.o"
  "CMakeFiles/platform_dbctrls.dir/src/DBGrid.cpp.o.d"
  "CMakeFiles/platform_dbctrls.dir/src/DBNavigator.cpp.o"
  "CMakeFiles/platform_dbctrls.dir/src/DBNavigator.cpp.o.d"
  "libplatform_dbctrls.a"
  "libplatform_dbctrls.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_dbctrls.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
