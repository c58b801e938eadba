file(REMOVE_RECURSE
  "CMakeFiles/app_setup.dir/src/FirstRunSetup.cpp.o"
  "CMakeFiles/app_setup.dir/src/FirstRunSetup.cpp.o.d"
  "CMakeFiles/app_setup.dir/src/Installation.cpp.o"
  "CMakeFiles/app_setup.dir/src/Installation.cpp.o.d"
  "libapp_setup.a"
  "libapp_setup.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/app_setup.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
