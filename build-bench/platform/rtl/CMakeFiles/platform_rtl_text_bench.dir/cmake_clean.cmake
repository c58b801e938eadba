file(REMOVE_RECURSE
  "CMakeFiles/platform_rtl_text_bench.dir/bench/TextBench.cpp.o"
  "CMakeFiles/platform_rtl_text_bench.dir/bench/TextBench.cpp.o.d"
  "platform_rtl_text_bench"
  "platform_rtl_text_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_rtl_text_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
