file(REMOVE_RECURSE
  "CMakeFiles/project_database"
  "VANDREL.db"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/project_database.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
