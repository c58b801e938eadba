file(REMOVE_RECURSE
  "CMakeFiles/toolkit_graphics_svg_bench.dir/bench/KelGraphicsSVGBench.cpp.o"
  "CMakeFiles/toolkit_graphics_svg_bench.dir/bench/KelGraphicsSVGBench.cpp.o.d"
  "toolkit_graphics_svg_bench"
  "toolkit_graphics_svg_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/toolkit_graphics_svg_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
