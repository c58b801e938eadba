
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/toolkit/grid/view/src/ColumnGridPersistence.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ColumnGridPersistence.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ColumnGridPersistence.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ColumnStates.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ColumnStates.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ColumnStates.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/GridColumnItem.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/GridColumnItem.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/GridColumnItem.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/OfficePackage.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/OfficePackage.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/OfficePackage.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/RtfToText.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/RtfToText.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/RtfToText.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/VarErozidOvur.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/VarErozidOvur.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/VarErozidOvur.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/VarErozidOvurCells.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/VarErozidOvurCells.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/VarErozidOvurCells.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewBinaryCellStream.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewBinaryCellStream.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewBinaryCellStream.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewCellObjects.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewCellObjects.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewCellObjects.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewCellPainting.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewCellPainting.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewCellPainting.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewCellText.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewCellText.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewCellText.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewChangeScale.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewChangeScale.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewChangeScale.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewCheckGlyphs.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewCheckGlyphs.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewCheckGlyphs.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewClipboard.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewClipboard.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewClipboard.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewDragDrop.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewDragDrop.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewDragDrop.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewExchangeCSV.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeCSV.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeCSV.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewExchangeDocument.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeDocument.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeDocument.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewExchangeFixed.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeFixed.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeFixed.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewExchangeHTML.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeHTML.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeHTML.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewExchangeText.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeText.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeText.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewExchangeWorkbook.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeWorkbook.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeWorkbook.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewExchangeXML.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeXML.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewExchangeXML.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewFloatingFooter.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewFloatingFooter.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewFloatingFooter.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewFocusWindow.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewFocusWindow.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewFocusWindow.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewLooks.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewLooks.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewLooks.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewPaint.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewPaint.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewPaint.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewPrintCellObjects.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewPrintCellObjects.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewPrintCellObjects.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewPrintHeaderFooter.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewPrintHeaderFooter.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewPrintHeaderFooter.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewPrintJobs.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewPrintJobs.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewPrintJobs.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewPrintPages.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewPrintPages.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewPrintPages.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewPrintRow.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewPrintRow.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewPrintRow.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewStyleTables.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewStyleTables.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewStyleTables.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewStyles.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewStyles.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewStyles.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewTextMeasuring.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewTextMeasuring.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewTextMeasuring.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewVisualProperties.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewVisualProperties.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewVisualProperties.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ViewVisualPropsFile.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewVisualPropsFile.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ViewVisualPropsFile.cpp.o.d"
  "/work/wt/paint8/toolkit/grid/view/src/ZirOvararIzaz.cpp" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ZirOvararIzaz.cpp.o" "gcc" "toolkit/grid/view/CMakeFiles/toolkit_grid_view.dir/src/ZirOvararIzaz.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/toolkit/grid/input/CMakeFiles/toolkit_grid_input.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/xml/CMakeFiles/platform_xml.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/data/CMakeFiles/platform_data.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/grid/core/CMakeFiles/toolkit_grid_core.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/grid/settings/CMakeFiles/toolkit_grid_settings.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/graphics/CMakeFiles/toolkit_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/vcl/CMakeFiles/platform_vcl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/windowing/CMakeFiles/platform_windowing.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/graphics/CMakeFiles/platform_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
