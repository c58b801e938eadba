file(REMOVE_RECURSE
  "CMakeFiles/platform_rtl_object_bench.dir/bench/ObjectBench.cpp.o"
  "CMakeFiles/platform_rtl_object_bench.dir/bench/ObjectBench.cpp.o.d"
  "platform_rtl_object_bench"
  "platform_rtl_object_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_rtl_object_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
