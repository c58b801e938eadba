
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/toolkit/grid/core/src/CellGraphic.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CellGraphic.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CellGraphic.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreAccessors.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreAccessors.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreAccessors.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreAutoSize.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreAutoSize.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreAutoSize.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreCalculations.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreCalculations.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreCalculations.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreCellGraphics.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreCellGraphics.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreCellGraphics.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreCheckBoxes.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreCheckBoxes.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreCheckBoxes.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreColumnOrder.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreColumnOrder.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreColumnOrder.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreCurrentRow.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreCurrentRow.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreCurrentRow.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreDecorations.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreDecorations.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreDecorations.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreDimensions.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreDimensions.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreDimensions.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreFilterDropDown.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreFilterDropDown.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreFilterDropDown.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreFiltering.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreFiltering.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreFiltering.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreGrouping.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreGrouping.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreGrouping.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreHiddenRows.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreHiddenRows.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreHiddenRows.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreHooks.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreHooks.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreHooks.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreMessages.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreMessages.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreMessages.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreNodes.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreNodes.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreNodes.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreSeams.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSeams.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSeams.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreSearch.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSearch.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSearch.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreSearchPanel.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSearchPanel.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSearchPanel.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreSelectedEdits.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSelectedEdits.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSelectedEdits.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreSelection.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSelection.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSelection.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreSettingsSideEffects.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSettingsSideEffects.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSettingsSideEffects.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreSorting.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSorting.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreSorting.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreStretching.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreStretching.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreStretching.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreStructure.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreStructure.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreStructure.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreTextTools.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreTextTools.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreTextTools.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/CoreValues.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreValues.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/CoreValues.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/FilterDropLists.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/FilterDropLists.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/FilterDropLists.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/GridUnit.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/GridUnit.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/GridUnit.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/ScrollControl.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/ScrollControl.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/ScrollControl.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/core/src/ZirOvararIzazCore.cpp" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/ZirOvararIzazCore.cpp.o" "gcc" "toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/src/ZirOvararIzazCore.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/graphics/CMakeFiles/toolkit_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/vcl/CMakeFiles/platform_vcl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/windowing/CMakeFiles/platform_windowing.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/xml/CMakeFiles/platform_xml.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/graphics/CMakeFiles/platform_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
