file(REMOVE_RECURSE
  "CMakeFiles/toolkit_graphics_svg_draw_bench.dir/bench/KelGraphicsSVGDrawBench.cpp.o"
  "CMakeFiles/toolkit_graphics_svg_draw_bench.dir/bench/KelGraphicsSVGDrawBench.cpp.o.d"
  "toolkit_graphics_svg_draw_bench"
  "toolkit_graphics_svg_draw_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/toolkit_graphics_svg_draw_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
