file(REMOVE_RECURSE
  "CMakeFiles/platform_data_bench.dir/bench/QueryBench.cpp.o"
  "CMakeFiles/platform_data_bench.dir/bench/QueryBench.cpp.o.d"
  "platform_data_bench"
  "platform_data_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_data_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
