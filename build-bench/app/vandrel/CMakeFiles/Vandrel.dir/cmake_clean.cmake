file(REMOVE_RECURSE
  "CMakeFiles/Vandrel.dir/src/main.cpp.o"
  "CMakeFiles/Vandrel.dir/src/main.cpp.o.d"
  "Vandrel"
  "Vandrel.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/Vandrel.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
