file(REMOVE_RECURSE
  "CMakeFiles/toolkit_grid_wx_paint_compare_bench.dir/bench/WxGridPaintBench.cpp.o"
  "CMakeFiles/toolkit_grid_wx_paint_compare_bench.dir/bench/WxGridPaintBench.cpp.o.d"
  "toolkit_grid_wx_paint_compare_bench"
  "toolkit_grid_wx_paint_compare_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/toolkit_grid_wx_paint_compare_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
