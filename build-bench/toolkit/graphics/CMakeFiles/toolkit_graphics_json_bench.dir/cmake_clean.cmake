file(REMOVE_RECURSE
  "CMakeFiles/toolkit_graphics_json_bench.dir/bench/KelJSONBench.cpp.o"
  "CMakeFiles/toolkit_graphics_json_bench.dir/bench/KelJSONBench.cpp.o.d"
  "toolkit_graphics_json_bench"
  "toolkit_graphics_json_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/toolkit_graphics_json_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
