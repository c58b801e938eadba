
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/toolkit/grid/view/demo/FooterGridDemo.cpp" "toolkit/grid/view/CMakeFiles/footer_grid_demo.dir/demo/FooterGridDemo.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/footer_grid_demo.dir/demo/FooterGridDemo.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/graphics/CMakeFiles/toolkit_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/vcl/CMakeFiles/platform_vcl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/windowing/CMakeFiles/platform_windowing.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/graphics/CMakeFiles/platform_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/xml/CMakeFiles/platform_xml.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/data/CMakeFiles/platform_data.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
