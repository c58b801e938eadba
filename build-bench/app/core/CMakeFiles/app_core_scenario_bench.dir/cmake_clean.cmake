file(REMOVE_RECURSE
  "CMakeFiles/app_core_scenario_bench.dir/bench/ScenarioDatabaseBench.cpp.o"
  "CMakeFiles/app_core_scenario_bench.dir/bench/ScenarioDatabaseBench.cpp.o.d"
  "app_core_scenario_bench"
  "app_core_scenario_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/app_core_scenario_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
