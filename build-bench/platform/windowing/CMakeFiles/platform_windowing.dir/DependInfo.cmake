
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/platform/windowing/src/Clipboard.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Clipboard.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Clipboard.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/DefWindowProc.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/DefWindowProc.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/DefWindowProc.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/DragDrop.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/DragDrop.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/DragDrop.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/Focus.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Focus.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Focus.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/Geometry.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Geometry.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Geometry.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/HeadlessBackend.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/HeadlessBackend.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/HeadlessBackend.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/Input.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Input.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Input.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/KeyTranslation.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/KeyTranslation.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/KeyTranslation.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/Menu.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Menu.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Menu.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/MenuDrawing.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/MenuDrawing.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/MenuDrawing.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/MenuTracking.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/MenuTracking.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/MenuTracking.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/MessageQueue.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/MessageQueue.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/MessageQueue.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/Paint.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Paint.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Paint.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/ScrollBar.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/ScrollBar.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/ScrollBar.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/SdlBackend.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/SdlBackend.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/SdlBackend.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/SizeMove.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/SizeMove.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/SizeMove.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/SystemMetrics.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/SystemMetrics.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/SystemMetrics.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/Timers.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Timers.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Timers.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/ToolTips.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/ToolTips.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/ToolTips.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/Window.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Window.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/Window.cpp.o.d"
  "/work/wt/paint8/platform/windowing/src/WindowSystem.cpp" "platform/windowing/CMakeFiles/platform_windowing.dir/src/WindowSystem.cpp.o" "gcc" "platform/windowing/CMakeFiles/platform_windowing.dir/src/WindowSystem.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/platform/graphics/CMakeFiles/platform_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
