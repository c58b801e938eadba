file(REMOVE_RECURSE
  "CMakeFiles/vandrel-setup.dir/src/main.cpp.o"
  "CMakeFiles/vandrel-setup.dir/src/main.cpp.o.d"
  "vandrel-setup"
  "vandrel-setup.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vandrel-setup.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
