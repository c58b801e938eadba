
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/toolkit/grid/settings/src/AppearanceSettings.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/AppearanceSettings.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/AppearanceSettings.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/BackGround.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/BackGround.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/BackGround.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/BalloonSettings.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/BalloonSettings.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/BalloonSettings.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/CellNode.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/CellNode.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/CellNode.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/ColumnSize.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/ColumnSize.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/ColumnSize.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/ControlLook.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/ControlLook.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/ControlLook.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/DragDropSettings.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/DragDropSettings.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/DragDropSettings.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/FilterSettings.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/FilterSettings.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/FilterSettings.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/FloatingFooter.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/FloatingFooter.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/FloatingFooter.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/GridItem.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/GridItem.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/GridItem.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/GridSettingsClasses.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/GridSettingsClasses.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/GridSettingsClasses.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/Grouping.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/Grouping.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/Grouping.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/HTMLSettings.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/HTMLSettings.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/HTMLSettings.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/HoverButtons.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/HoverButtons.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/HoverButtons.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/PrintSettings.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/PrintSettings.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/PrintSettings.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/PrintSettingsIni.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/PrintSettingsIni.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/PrintSettingsIni.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/SizeWhileTyping.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/SizeWhileTyping.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/SizeWhileTyping.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/settings/src/SortSettings.cpp" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/SortSettings.cpp.o" "gcc" "toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/src/SortSettings.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/graphics/CMakeFiles/platform_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/graphics/CMakeFiles/toolkit_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/vcl/CMakeFiles/platform_vcl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/windowing/CMakeFiles/platform_windowing.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/xml/CMakeFiles/platform_xml.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
