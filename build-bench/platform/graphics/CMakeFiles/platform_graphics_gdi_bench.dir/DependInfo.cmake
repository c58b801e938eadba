
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/platform/graphics/bench/GdiBench.cpp" "platform/graphics/CMakeFiles/platform_graphics_gdi_bench.dir/bench/GdiBench.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics_gdi_bench.dir/bench/GdiBench.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/platform/graphics/CMakeFiles/platform_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
