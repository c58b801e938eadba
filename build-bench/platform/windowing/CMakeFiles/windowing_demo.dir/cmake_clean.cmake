file(REMOVE_RECURSE
  "CMakeFiles/windowing_demo.dir/demo/WindowingDemo.cpp.o"
  "CMakeFiles/windowing_demo.dir/demo/WindowingDemo.cpp.o.d"
  "windowing_demo"
  "windowing_demo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/windowing_demo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
