file(REMOVE_RECURSE
  "CMakeFiles/platform_os_bench.dir/bench/RegistryBench.cpp.o"
  "CMakeFiles/platform_os_bench.dir/bench/RegistryBench.cpp.o.d"
  "platform_os_bench"
  "platform_os_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_os_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
