file(REMOVE_RECURSE
  "CMakeFiles/toolkit_grid_qt_compare_bench.dir/bench/QtTableCompareBench.cpp.o"
  "CMakeFiles/toolkit_grid_qt_compare_bench.dir/bench/QtTableCompareBench.cpp.o.d"
  "toolkit_grid_qt_compare_bench"
  "toolkit_grid_qt_compare_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/toolkit_grid_qt_compare_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
