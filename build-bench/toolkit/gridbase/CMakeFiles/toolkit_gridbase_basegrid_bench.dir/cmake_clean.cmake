file(REMOVE_RECURSE
  "CMakeFiles/toolkit_gridbase_basegrid_bench.dir/bench/BaseGridBench.cpp.o"
  "CMakeFiles/toolkit_gridbase_basegrid_bench.dir/bench/BaseGridBench.cpp.o.d"
  "toolkit_gridbase_basegrid_bench"
  "toolkit_gridbase_basegrid_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/toolkit_gridbase_basegrid_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
