file(REMOVE_RECURSE
  "CMakeFiles/platform_graphics_image_bench.dir/bench/ImageBench.cpp.o"
  "CMakeFiles/platform_graphics_image_bench.dir/bench/ImageBench.cpp.o.d"
  "platform_graphics_image_bench"
  "platform_graphics_image_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_graphics_image_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
