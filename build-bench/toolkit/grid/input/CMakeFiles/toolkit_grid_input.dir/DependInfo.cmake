
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/toolkit/grid/input/src/GridCombo.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/GridCombo.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/GridCombo.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/GridDropDownEditors.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/GridDropDownEditors.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/GridDropDownEditors.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/GridEditorFamily.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/GridEditorFamily.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/GridEditorFamily.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/GridPickerEditors.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/GridPickerEditors.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/GridPickerEditors.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/GridTransEditors.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/GridTransEditors.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/GridTransEditors.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/HTMLHintWindow.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/HTMLHintWindow.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/HTMLHintWindow.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputAdvance.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputAdvance.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputAdvance.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputCellControls.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputCellControls.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputCellControls.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputComboFamilyEditors.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputComboFamilyEditors.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputComboFamilyEditors.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputCurrentCell.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputCurrentCell.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputCurrentCell.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputDropDownEditors.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputDropDownEditors.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputDropDownEditors.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputEditLink.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputEditLink.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputEditLink.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputEditing.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputEditing.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputEditing.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputEventGlue.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputEventGlue.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputEventGlue.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputFilterDropDown.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputFilterDropDown.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputFilterDropDown.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputGridKeyDown.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputGridKeyDown.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputGridKeyDown.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputHints.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputHints.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputHints.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputKeys.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputKeys.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputKeys.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputMouseMove.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputMouseMove.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputMouseMove.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputMousePress.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputMousePress.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputMousePress.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputMouseRelease.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputMouseRelease.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputMouseRelease.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputNotifications.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputNotifications.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputNotifications.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputPickerEditors.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputPickerEditors.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputPickerEditors.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputRichEdit.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputRichEdit.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputRichEdit.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputScrollBars.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputScrollBars.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputScrollBars.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputTabs.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputTabs.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputTabs.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputWheel.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputWheel.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputWheel.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/InputWindowProc.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputWindowProc.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/InputWindowProc.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/KelInplaceEdit.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/KelInplaceEdit.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/KelInplaceEdit.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/input/src/ZirOvararIzazInput.cpp" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/ZirOvararIzazInput.cpp.o" "gcc" "toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/src/ZirOvararIzazInput.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/DependInfo.cmake"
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
