file(REMOVE_RECURSE
  "CMakeFiles/engine_bench.dir/bench/RunTier1Bench.cpp.o"
  "CMakeFiles/engine_bench.dir/bench/RunTier1Bench.cpp.o.d"
  "engine_bench"
  "engine_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/engine_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
