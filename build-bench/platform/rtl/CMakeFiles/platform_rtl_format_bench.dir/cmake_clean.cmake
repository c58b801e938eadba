file(REMOVE_RECURSE
  "CMakeFiles/platform_rtl_format_bench.dir/bench/FormatBench.cpp.o"
  "CMakeFiles/platform_rtl_format_bench.dir/bench/FormatBench.cpp.o.d"
  "platform_rtl_format_bench"
  "platform_rtl_format_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_rtl_format_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
