file(REMOVE_RECURSE
  "CMakeFiles/platform_rtl_list_bench.dir/bench/StringListBench.cpp.o"
  "CMakeFiles/platform_rtl_list_bench.dir/bench/StringListBench.cpp.o.d"
  "platform_rtl_list_bench"
  "platform_rtl_list_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_rtl_list_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
