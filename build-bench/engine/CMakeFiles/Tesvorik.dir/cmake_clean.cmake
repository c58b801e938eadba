file(REMOVE_RECURSE
  "CMakeFiles/Tesvorik.dir/src/main.cpp.o"
  "CMakeFiles/Tesvorik.dir/src/main.cpp.o.d"
  "Tesvorik"
  "Tesvorik.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/Tesvorik.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
