file(REMOVE_RECURSE
  "CMakeFiles/toolkit_gridbase_markup_renderer_bench.dir/bench/MarkupRendererBench.cpp.o"
  "CMakeFiles/toolkit_gridbase_markup_renderer_bench.dir/bench/MarkupRendererBench.cpp.o.d"
  "toolkit_gridbase_markup_renderer_bench"
  "toolkit_gridbase_markup_renderer_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/toolkit_gridbase_markup_renderer_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
