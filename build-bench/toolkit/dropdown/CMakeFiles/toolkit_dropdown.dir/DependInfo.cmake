
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/toolkit/dropdown/src/DropDownForm.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/DropDownForm.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/DropDownForm.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelBars.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelBars.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelBars.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelCalculatorDropdown.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelCalculatorDropdown.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelCalculatorDropdown.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelCalculatorPanel.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelCalculatorPanel.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelCalculatorPanel.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelColorPickerDropDown.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelColorPickerDropDown.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelColorPickerDropDown.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelColorSelector.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelColorSelector.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelColorSelector.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelDateTimePicker.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDateTimePicker.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDateTimePicker.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelDetailDropDown.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDetailDropDown.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDetailDropDown.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelDropDown.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDown.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDown.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelDropDownAppearance.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDownAppearance.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDownAppearance.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelDropDownButton.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDownButton.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDownButton.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelDropDownPopup.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDownPopup.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDownPopup.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelDropDownRoutines.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDownRoutines.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDownRoutines.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelDropDownStyles.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDownStyles.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDownStyles.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelDropDownTyping.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDownTyping.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelDropDownTyping.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelImagePickerDropDown.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelImagePickerDropDown.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelImagePickerDropDown.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelItemSelector.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelItemSelector.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelItemSelector.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelPickerDropDowns.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelPickerDropDowns.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelPickerDropDowns.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelTimePickerDropDown.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelTimePickerDropDown.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelTimePickerDropDown.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/KelWatch.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelWatch.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/KelWatch.cpp.o.d"
  "/work/wt/paint8/toolkit/dropdown/src/ZuvEdiraRareriVavuRaze.cpp" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/ZuvEdiraRareriVavuRaze.cpp.o" "gcc" "toolkit/dropdown/CMakeFiles/toolkit_dropdown.dir/src/ZuvEdiraRareriVavuRaze.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/toolkit/gridbase/CMakeFiles/toolkit_gridbase.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/toolkit/graphics/CMakeFiles/toolkit_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/vcl/CMakeFiles/platform_vcl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/windowing/CMakeFiles/platform_windowing.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/graphics/CMakeFiles/platform_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/xml/CMakeFiles/platform_xml.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
