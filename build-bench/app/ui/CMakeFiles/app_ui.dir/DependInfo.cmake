
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/build-bench/app/ui/UiLayouts.cpp" "app/ui/CMakeFiles/app_ui.dir/UiLayouts.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/UiLayouts.cpp.o.d"
  "/work/wt/paint8/app/ui/src/About.cpp" "app/ui/CMakeFiles/app_ui.dir/src/About.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/About.cpp.o.d"
  "/work/wt/paint8/app/ui/src/CopyProject.cpp" "app/ui/CMakeFiles/app_ui.dir/src/CopyProject.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/CopyProject.cpp.o.d"
  "/work/wt/paint8/app/ui/src/CropAreas.cpp" "app/ui/CMakeFiles/app_ui.dir/src/CropAreas.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/CropAreas.cpp.o.d"
  "/work/wt/paint8/app/ui/src/CropGroupingInfo.cpp" "app/ui/CMakeFiles/app_ui.dir/src/CropGroupingInfo.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/CropGroupingInfo.cpp.o.d"
  "/work/wt/paint8/app/ui/src/InfoSurfaceAreas.cpp" "app/ui/CMakeFiles/app_ui.dir/src/InfoSurfaceAreas.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/InfoSurfaceAreas.cpp.o.d"
  "/work/wt/paint8/app/ui/src/MainWindow.cpp" "app/ui/CMakeFiles/app_ui.dir/src/MainWindow.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/MainWindow.cpp.o.d"
  "/work/wt/paint8/app/ui/src/MapD3Scenario.cpp" "app/ui/CMakeFiles/app_ui.dir/src/MapD3Scenario.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/MapD3Scenario.cpp.o.d"
  "/work/wt/paint8/app/ui/src/MapsIntake.cpp" "app/ui/CMakeFiles/app_ui.dir/src/MapsIntake.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/MapsIntake.cpp.o.d"
  "/work/wt/paint8/app/ui/src/PeakInput.cpp" "app/ui/CMakeFiles/app_ui.dir/src/PeakInput.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/PeakInput.cpp.o.d"
  "/work/wt/paint8/app/ui/src/PecPeak.cpp" "app/ui/CMakeFiles/app_ui.dir/src/PecPeak.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/PecPeak.cpp.o.d"
  "/work/wt/paint8/app/ui/src/Program.cpp" "app/ui/CMakeFiles/app_ui.dir/src/Program.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/Program.cpp.o.d"
  "/work/wt/paint8/app/ui/src/ProjectList.cpp" "app/ui/CMakeFiles/app_ui.dir/src/ProjectList.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/ProjectList.cpp.o.d"
  "/work/wt/paint8/app/ui/src/ProjectSummary.cpp" "app/ui/CMakeFiles/app_ui.dir/src/ProjectSummary.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/ProjectSummary.cpp.o.d"
  "/work/wt/paint8/app/ui/src/RCA.cpp" "app/ui/CMakeFiles/app_ui.dir/src/RCA.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/RCA.cpp.o.d"
  "/work/wt/paint8/app/ui/src/Refinements.cpp" "app/ui/CMakeFiles/app_ui.dir/src/Refinements.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/Refinements.cpp.o.d"
  "/work/wt/paint8/app/ui/src/Results.cpp" "app/ui/CMakeFiles/app_ui.dir/src/Results.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/Results.cpp.o.d"
  "/work/wt/paint8/app/ui/src/UiClasses.cpp" "app/ui/CMakeFiles/app_ui.dir/src/UiClasses.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/UiClasses.cpp.o.d"
  "/work/wt/paint8/app/ui/src/UiGlobals.cpp" "app/ui/CMakeFiles/app_ui.dir/src/UiGlobals.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/UiGlobals.cpp.o.d"
  "/work/wt/paint8/app/ui/src/UserInteraction.cpp" "app/ui/CMakeFiles/app_ui.dir/src/UserInteraction.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/UserInteraction.cpp.o.d"
  "/work/wt/paint8/app/ui/src/UserWizard.cpp" "app/ui/CMakeFiles/app_ui.dir/src/UserWizard.cpp.o" "gcc" "app/ui/CMakeFiles/app_ui.dir/src/UserWizard.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/app/core/CMakeFiles/app_core.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/vcl/CMakeFiles/platform_vcl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/dbctrls/CMakeFiles/platform_dbctrls.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/graphics/CMakeFiles/toolkit_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/xml/CMakeFiles/platform_xml.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/windowing/CMakeFiles/platform_windowing.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/graphics/CMakeFiles/platform_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/data/CMakeFiles/platform_data.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
