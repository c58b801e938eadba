file(REMOVE_RECURSE
  "CMakeFiles/vorn_store.dir/src/Library.cpp.o"
  "CMakeFiles/vorn_store.dir/src/Library.cpp.o.d"
  "CMakeFiles/vorn_store.dir/src/OutputText.cpp.o"
  "CMakeFiles/vorn_store.dir/src/OutputText.cpp.o.d"
  "CMakeFiles/vorn_store.dir/src/SqliteDatabase.cpp.o"
  "CMakeFiles/vorn_store.dir/src/SqliteDatabase.cpp.o.d"
  "CMakeFiles/vorn_store.dir/src/SubstanceImport.cpp.o"
  "CMakeFiles/vorn_store.dir/src/SubstanceImport.cpp.o.d"
  "CMakeFiles/vorn_store.dir/src/SubstanceStore.cpp.o"
  "CMakeFiles/vorn_store.dir/src/SubstanceStore.cpp.o.d"
  "libvorn_store.a"
  "libvorn_store.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vorn_store.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
