
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/platform/vorn/src/Library.cpp" "platform/vorn/CMakeFiles/vorn_store.dir/src/Library.cpp.o" "gcc" "platform/vorn/CMakeFiles/vorn_store.dir/src/Library.cpp.o.d"
  "/work/wt/paint8/platform/vorn/src/OutputText.cpp" "platform/vorn/CMakeFiles/vorn_store.dir/src/OutputText.cpp.o" "gcc" "platform/vorn/CMakeFiles/vorn_store.dir/src/OutputText.cpp.o.d"
  "/work/wt/paint8/platform/vorn/src/SqliteDatabase.cpp" "platform/vorn/CMakeFiles/vorn_store.dir/src/SqliteDatabase.cpp.o" "gcc" "platform/vorn/CMakeFiles/vorn_store.dir/src/SqliteDatabase.cpp.o.d"
  "/work/wt/paint8/platform/vorn/src/SubstanceImport.cpp" "platform/vorn/CMakeFiles/vorn_store.dir/src/SubstanceImport.cpp.o" "gcc" "platform/vorn/CMakeFiles/vorn_store.dir/src/SubstanceImport.cpp.o.d"
  "/work/wt/paint8/platform/vorn/src/SubstanceStore.cpp" "platform/vorn/CMakeFiles/vorn_store.dir/src/SubstanceStore.cpp.o" "gcc" "platform/vorn/CMakeFiles/vorn_store.dir/src/SubstanceStore.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
