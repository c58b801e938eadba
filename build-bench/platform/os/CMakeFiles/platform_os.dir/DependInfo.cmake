
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/platform/os/src/DynamicLibrary.cpp" "platform/os/CMakeFiles/platform_os.dir/src/DynamicLibrary.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/DynamicLibrary.cpp.o.d"
  "/work/wt/paint8/platform/os/src/FilePath.cpp" "platform/os/CMakeFiles/platform_os.dir/src/FilePath.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/FilePath.cpp.o.d"
  "/work/wt/paint8/platform/os/src/FileUtils.cpp" "platform/os/CMakeFiles/platform_os.dir/src/FileUtils.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/FileUtils.cpp.o.d"
  "/work/wt/paint8/platform/os/src/FloatingPoint.cpp" "platform/os/CMakeFiles/platform_os.dir/src/FloatingPoint.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/FloatingPoint.cpp.o.d"
  "/work/wt/paint8/platform/os/src/Folders.cpp" "platform/os/CMakeFiles/platform_os.dir/src/Folders.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/Folders.cpp.o.d"
  "/work/wt/paint8/platform/os/src/OSError.cpp" "platform/os/CMakeFiles/platform_os.dir/src/OSError.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/OSError.cpp.o.d"
  "/work/wt/paint8/platform/os/src/Process.cpp" "platform/os/CMakeFiles/platform_os.dir/src/Process.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/Process.cpp.o.d"
  "/work/wt/paint8/platform/os/src/Registry.cpp" "platform/os/CMakeFiles/platform_os.dir/src/Registry.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/Registry.cpp.o.d"
  "/work/wt/paint8/platform/os/src/RegistryHive.cpp" "platform/os/CMakeFiles/platform_os.dir/src/RegistryHive.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/RegistryHive.cpp.o.d"
  "/work/wt/paint8/platform/os/src/RegistryIniFile.cpp" "platform/os/CMakeFiles/platform_os.dir/src/RegistryIniFile.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/RegistryIniFile.cpp.o.d"
  "/work/wt/paint8/platform/os/src/RegistryNotify.cpp" "platform/os/CMakeFiles/platform_os.dir/src/RegistryNotify.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/RegistryNotify.cpp.o.d"
  "/work/wt/paint8/platform/os/src/RegistryStore.cpp" "platform/os/CMakeFiles/platform_os.dir/src/RegistryStore.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/RegistryStore.cpp.o.d"
  "/work/wt/paint8/platform/os/src/Shell.cpp" "platform/os/CMakeFiles/platform_os.dir/src/Shell.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/Shell.cpp.o.d"
  "/work/wt/paint8/platform/os/src/SingleInstance.cpp" "platform/os/CMakeFiles/platform_os.dir/src/SingleInstance.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/SingleInstance.cpp.o.d"
  "/work/wt/paint8/platform/os/src/WindowsPath.cpp" "platform/os/CMakeFiles/platform_os.dir/src/WindowsPath.cpp.o" "gcc" "platform/os/CMakeFiles/platform_os.dir/src/WindowsPath.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
