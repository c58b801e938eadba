file(REMOVE_RECURSE
  "CMakeFiles/toolkit_graphics_values_bench.dir/bench/KelGraphicsValuesBench.cpp.o"
  "CMakeFiles/toolkit_graphics_values_bench.dir/bench/KelGraphicsValuesBench.cpp.o.d"
  "toolkit_graphics_values_bench"
  "toolkit_graphics_values_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/toolkit_graphics_values_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
