file(REMOVE_RECURSE
  "CMakeFiles/example_scenario_database"
  "travo.fdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/example_scenario_database.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
