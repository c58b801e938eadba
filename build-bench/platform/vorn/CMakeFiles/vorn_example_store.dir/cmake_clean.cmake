file(REMOVE_RECURSE
  "CMakeFiles/vorn_example_store"
  "vorn.sqlite"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/vorn_example_store.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
