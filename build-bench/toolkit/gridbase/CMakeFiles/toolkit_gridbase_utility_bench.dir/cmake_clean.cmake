file(REMOVE_RECURSE
  "CMakeFiles/toolkit_gridbase_utility_bench.dir/bench/GridUtilityBench.cpp.o"
  "CMakeFiles/toolkit_gridbase_utility_bench.dir/bench/GridUtilityBench.cpp.o.d"
  "toolkit_gridbase_utility_bench"
  "toolkit_gridbase_utility_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/toolkit_gridbase_utility_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
