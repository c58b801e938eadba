file(REMOVE_RECURSE
  "CMakeFiles/platform_os.dir/src/DynamicLibrary.cpp.o"
  "CMakeFiles/platform_os.dir/src/DynamicLibrary.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/FilePath.cpp.o"
  "CMakeFiles/platform_os.dir/src/FilePath.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/FileUtils.cpp.o"
  "CMakeFiles/platform_os.dir/src/FileUtils.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/FloatingPoint.cpp.o"
  "CMakeFiles/platform_os.dir/src/FloatingPoint.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/Folders.cpp.o"
  "CMakeFiles/platform_os.dir/src/Folders.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/OSError.cpp.o"
  "CMakeFiles/platform_os.dir/src/OSError.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/Process.cpp.o"
  "CMakeFiles/platform_os.dir/src/Process.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/Registry.cpp.o"
  "CMakeFiles/platform_os.dir/src/Registry.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/RegistryHive.cpp.o"
  "CMakeFiles/platform_os.dir/src/RegistryHive.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/RegistryIniFile.cpp.o"
  "CMakeFiles/platform_os.dir/src/RegistryIniFile.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/RegistryNotify.cpp.o"
  "CMakeFiles/platform_os.dir/src/RegistryNotify.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/RegistryStore.cpp.o"
  "CMakeFiles/platform_os.dir/src/RegistryStore.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/Shell.cpp.o"
  "CMakeFiles/platform_os.dir/src/Shell.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/SingleInstance.cpp.o"
  "CMakeFiles/platform_os.dir/src/SingleInstance.cpp.o.d"
  "CMakeFiles/platform_os.dir/src/WindowsPath.cpp.o"
  "CMakeFiles/platform_os.dir/src/WindowsPath.cpp.o.d"
  "libplatform_os.a"
  "libplatform_os.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_os.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
