file(REMOVE_RECURSE
  "CMakeFiles/toolkit_grid_view_exchange_bench.dir/bench/ExchangeCSVBench.cpp.o"
  "CMakeFiles/toolkit_grid_view_exchange_bench.dir/bench/ExchangeCSVBench.cpp.o.d"
  "toolkit_grid_view_exchange_bench"
  "toolkit_grid_view_exchange_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/toolkit_grid_view_exchange_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
