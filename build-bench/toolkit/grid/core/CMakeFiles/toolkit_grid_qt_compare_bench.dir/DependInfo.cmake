
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/toolkit/grid/core/bench/QtTableCompareBench.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_qt_compare_bench.dir/bench/QtTableCompareBench.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_qt_compare_bench.dir/bench/QtTableCompareBench.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
