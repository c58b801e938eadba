file(REMOVE_RECURSE
  "CMakeFiles/toolkit_dropdown_multicolumn_bench.dir/bench/MultiColumnBench.cpp.o"
  "CMakeFiles/toolkit_dropdown_multicolumn_bench.dir/bench/MultiColumnBench.cpp.o.d"
  "toolkit_dropdown_multicolumn_bench"
  "toolkit_dropdown_multicolumn_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/toolkit_dropdown_multicolumn_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
