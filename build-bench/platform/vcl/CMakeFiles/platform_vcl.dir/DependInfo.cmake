
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/platform/vcl/src/ActnList.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ActnList.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ActnList.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Align.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Align.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Align.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Application.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Application.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Application.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Button.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Button.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Button.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/ButtonGlyph.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ButtonGlyph.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ButtonGlyph.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Buttons.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Buttons.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Buttons.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/CheckListBox.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/CheckListBox.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/CheckListBox.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Clipbrd.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Clipbrd.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Clipbrd.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/ColorNames.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ColorNames.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ColorNames.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/ComboBox.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ComboBox.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ComboBox.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Control.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Control.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Control.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/ControlMouse.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ControlMouse.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ControlMouse.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/ControlPaint.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ControlPaint.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ControlPaint.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/DateTimeFields.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/DateTimeFields.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/DateTimeFields.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/DateTimePicker.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/DateTimePicker.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/DateTimePicker.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Dialogs.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Dialogs.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Dialogs.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/DrawGrid.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/DrawGrid.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/DrawGrid.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Edit.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Edit.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Edit.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/EditMask.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/EditMask.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/EditMask.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/FileChooser.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/FileChooser.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/FileChooser.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Form.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Form.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Form.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/FormLayout.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/FormLayout.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/FormLayout.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Frame.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Frame.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Frame.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Grid.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Grid.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Grid.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/GridInput.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/GridInput.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/GridInput.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/GridPaint.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/GridPaint.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/GridPaint.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/GroupBox.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/GroupBox.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/GroupBox.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/HintWindow.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/HintWindow.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/HintWindow.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Image.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Image.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Image.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Label.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Label.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Label.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/ListBox.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ListBox.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ListBox.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/MaskEdit.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/MaskEdit.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/MaskEdit.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Memo.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Memo.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Memo.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Menus.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Menus.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Menus.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/MonthCalendar.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/MonthCalendar.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/MonthCalendar.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/OpenDialog.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/OpenDialog.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/OpenDialog.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/PageControl.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/PageControl.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/PageControl.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Panel.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Panel.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Panel.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/RichDocument.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/RichDocument.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/RichDocument.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/RichEdit.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/RichEdit.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/RichEdit.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Screen.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Screen.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Screen.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/ScrollBarControl.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ScrollBarControl.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ScrollBarControl.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/ScrollBox.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ScrollBox.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ScrollBox.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/ScrollingWinControl.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ScrollingWinControl.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/ScrollingWinControl.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/StaticText.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/StaticText.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/StaticText.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/StringGrid.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/StringGrid.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/StringGrid.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/Timer.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Timer.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/Timer.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/TrackBar.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/TrackBar.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/TrackBar.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/WinControl.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/WinControl.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/WinControl.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/WinControlFocus.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/WinControlFocus.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/WinControlFocus.cpp.o.d"
  "/work/wt/paint8/platform/vcl/src/WinControlWindow.cpp" "platform/vcl/CMakeFiles/platform_vcl.dir/src/WinControlWindow.cpp.o" "gcc" "platform/vcl/CMakeFiles/platform_vcl.dir/src/WinControlWindow.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/platform/windowing/CMakeFiles/platform_windowing.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/graphics/CMakeFiles/platform_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
