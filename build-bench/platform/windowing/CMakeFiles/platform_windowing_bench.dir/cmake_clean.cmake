file(REMOVE_RECURSE
  "CMakeFiles/platform_windowing_bench.dir/bench/WindowingBench.cpp.o"
  "CMakeFiles/platform_windowing_bench.dir/bench/WindowingBench.cpp.o.d"
  "platform_windowing_bench"
  "platform_windowing_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_windowing_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
