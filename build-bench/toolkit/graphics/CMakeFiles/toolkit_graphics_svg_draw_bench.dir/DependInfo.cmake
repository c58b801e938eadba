
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/toolkit/graphics/bench/KelGraphicsSVGDrawBench.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics_svg_draw_bench.dir/bench/KelGraphicsSVGDrawBench.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics_svg_draw_bench.dir/bench/KelGraphicsSVGDrawBench.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/toolkit/graphics/CMakeFiles/toolkit_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/xml/CMakeFiles/platform_xml.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/vcl/CMakeFiles/platform_vcl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/windowing/CMakeFiles/platform_windowing.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/graphics/CMakeFiles/platform_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
