file(REMOVE_RECURSE
  "CMakeFiles/platform_graphics_gdi_bench.dir/bench/GdiBench.cpp.o"
  "CMakeFiles/platform_graphics_gdi_bench.dir/bench/GdiBench.cpp.o.d"
  "platform_graphics_gdi_bench"
  "platform_graphics_gdi_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_graphics_gdi_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
