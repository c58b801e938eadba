
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/toolkit/gridbase/src/AlphaMask.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/AlphaMask.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/AlphaMask.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/BaseGrid.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/BaseGrid.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/BaseGrid.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/BaseGridPaint.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/BaseGridPaint.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/BaseGridPaint.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/CellCheck.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/CellCheck.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/CellCheck.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/CellPainting.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/CellPainting.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/CellPainting.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/ControlList.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/ControlList.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/ControlList.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/ControlScale.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/ControlScale.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/ControlScale.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/EditBtn.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/EditBtn.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/EditBtn.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/EditorLayout.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/EditorLayout.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/EditorLayout.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/FileHelpers.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/FileHelpers.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/FileHelpers.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/FilterExpression.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/FilterExpression.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/FilterExpression.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/FlatBorders.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/FlatBorders.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/FlatBorders.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/GridOptions.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/GridOptions.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/GridOptions.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/HTMLStaticText.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/HTMLStaticText.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/HTMLStaticText.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/IntList.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/IntList.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/IntList.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/KelCheckBox.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/KelCheckBox.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/KelCheckBox.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/KelGridButton.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/KelGridButton.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/KelGridButton.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/LayeredWindows.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/LayeredWindows.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/LayeredWindows.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/MarkupColors.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupColors.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupColors.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/MarkupControls.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupControls.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupControls.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/MarkupEntities.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupEntities.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupEntities.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/MarkupObjects.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupObjects.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupObjects.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/MarkupPreparation.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupPreparation.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupPreparation.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/MarkupRenderer.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupRenderer.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupRenderer.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/MarkupTags.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupTags.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupTags.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/MarkupText.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupText.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/MarkupText.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/OleDragDrop.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/OleDragDrop.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/OleDragDrop.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/RarEvadCsv.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/RarEvadCsv.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/RarEvadCsv.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/RarEvadDates.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/RarEvadDates.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/RarEvadDates.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/RarEvadHtml.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/RarEvadHtml.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/RarEvadHtml.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/RarEvadLines.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/RarEvadLines.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/RarEvadLines.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/RarEvadNumbers.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/RarEvadNumbers.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/RarEvadNumbers.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/RarEvadText.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/RarEvadText.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/RarEvadText.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/SpinButton.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/SpinButton.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/SpinButton.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/SpinEdit.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/SpinEdit.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/SpinEdit.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/StaticMarkupText.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/StaticMarkupText.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/StaticMarkupText.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/UndoRedo.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/UndoRedo.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/UndoRedo.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/VazCombo.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/VazCombo.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/VazCombo.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/VazDateTimePicker.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/VazDateTimePicker.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/VazDateTimePicker.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/XLSFormat.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/XLSFormat.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/XLSFormat.cpp.o.d"
  "/work/wt/paint8/toolkit/gridbase/src/XLSNumberPicture.cpp" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/XLSNumberPicture.cpp.o" "gcc" "toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/src/XLSNumberPicture.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/graphics/CMakeFiles/platform_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/windowing/CMakeFiles/platform_windowing.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/vcl/CMakeFiles/platform_vcl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/graphics/CMakeFiles/toolkit_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/xml/CMakeFiles/platform_xml.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
