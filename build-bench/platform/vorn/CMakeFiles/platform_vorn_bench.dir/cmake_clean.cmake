file(REMOVE_RECURSE
  "CMakeFiles/platform_vorn_bench.dir/bench/EntryPointsBench.cpp.o"
  "CMakeFiles/platform_vorn_bench.dir/bench/EntryPointsBench.cpp.o.d"
  "platform_vorn_bench"
  "platform_vorn_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_vorn_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
