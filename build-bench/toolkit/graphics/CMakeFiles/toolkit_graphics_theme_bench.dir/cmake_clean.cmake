file(REMOVE_RECURSE
  "CMakeFiles/toolkit_graphics_theme_bench.dir/bench/ThemeBench.cpp.o"
  "CMakeFiles/toolkit_graphics_theme_bench.dir/bench/ThemeBench.cpp.o.d"
  "toolkit_graphics_theme_bench"
  "toolkit_graphics_theme_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/toolkit_graphics_theme_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
