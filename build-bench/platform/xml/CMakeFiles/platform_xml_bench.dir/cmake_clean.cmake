file(REMOVE_RECURSE
  "CMakeFiles/platform_xml_bench.dir/bench/XMLBench.cpp.o"
  "CMakeFiles/platform_xml_bench.dir/bench/XMLBench.cpp.o.d"
  "platform_xml_bench"
  "platform_xml_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_xml_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
