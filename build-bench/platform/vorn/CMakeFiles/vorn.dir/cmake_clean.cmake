file(REMOVE_RECURSE
  "CMakeFiles/vorn.dir/src/EntryPoints.cpp.o"
  "CMakeFiles/vorn.dir/src/EntryPoints.cpp.o.d"
  "libvorn.pdb"
  "libvorn.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vorn.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
