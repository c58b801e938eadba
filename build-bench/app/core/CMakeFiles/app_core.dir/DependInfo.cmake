
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/app/core/OddsAndEnds/VANDRELRegistry.cpp" "app/core/CMakeFiles/app_core.dir/OddsAndEnds/VANDRELRegistry.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/OddsAndEnds/VANDRELRegistry.cpp.o.d"
  "/work/wt/paint8/app/core/VORN/VORNInterface.cpp" "app/core/CMakeFiles/app_core.dir/VORN/VORNInterface.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/VORN/VORNInterface.cpp.o.d"
  "/work/wt/paint8/app/core/VORN/VORNRegistry.cpp" "app/core/CMakeFiles/app_core.dir/VORN/VORNRegistry.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/VORN/VORNRegistry.cpp.o.d"
  "/work/wt/paint8/app/core/src/AbstractionPoints.cpp" "app/core/CMakeFiles/app_core.dir/src/AbstractionPoints.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/AbstractionPoints.cpp.o.d"
  "/work/wt/paint8/app/core/src/CropAreas.cpp" "app/core/CMakeFiles/app_core.dir/src/CropAreas.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/CropAreas.cpp.o.d"
  "/work/wt/paint8/app/core/src/CropGroupCache.cpp" "app/core/CMakeFiles/app_core.dir/src/CropGroupCache.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/CropGroupCache.cpp.o.d"
  "/work/wt/paint8/app/core/src/Crops.cpp" "app/core/CMakeFiles/app_core.dir/src/Crops.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/Crops.cpp.o.d"
  "/work/wt/paint8/app/core/src/DataModule.cpp" "app/core/CMakeFiles/app_core.dir/src/DataModule.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/DataModule.cpp.o.d"
  "/work/wt/paint8/app/core/src/DataObjects.cpp" "app/core/CMakeFiles/app_core.dir/src/DataObjects.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/DataObjects.cpp.o.d"
  "/work/wt/paint8/app/core/src/EngineInputFiles.cpp" "app/core/CMakeFiles/app_core.dir/src/EngineInputFiles.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/EngineInputFiles.cpp.o.d"
  "/work/wt/paint8/app/core/src/EngineResults.cpp" "app/core/CMakeFiles/app_core.dir/src/EngineResults.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/EngineResults.cpp.o.d"
  "/work/wt/paint8/app/core/src/EngineRun.cpp" "app/core/CMakeFiles/app_core.dir/src/EngineRun.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/EngineRun.cpp.o.d"
  "/work/wt/paint8/app/core/src/Folders.cpp" "app/core/CMakeFiles/app_core.dir/src/Folders.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/Folders.cpp.o.d"
  "/work/wt/paint8/app/core/src/InputFile.cpp" "app/core/CMakeFiles/app_core.dir/src/InputFile.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/InputFile.cpp.o.d"
  "/work/wt/paint8/app/core/src/LateralEntryFile.cpp" "app/core/CMakeFiles/app_core.dir/src/LateralEntryFile.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/LateralEntryFile.cpp.o.d"
  "/work/wt/paint8/app/core/src/Project.cpp" "app/core/CMakeFiles/app_core.dir/src/Project.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/Project.cpp.o.d"
  "/work/wt/paint8/app/core/src/ProjectDataModule.cpp" "app/core/CMakeFiles/app_core.dir/src/ProjectDataModule.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/ProjectDataModule.cpp.o.d"
  "/work/wt/paint8/app/core/src/ProjectStore.cpp" "app/core/CMakeFiles/app_core.dir/src/ProjectStore.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/ProjectStore.cpp.o.d"
  "/work/wt/paint8/app/core/src/RegistrySingleton.cpp" "app/core/CMakeFiles/app_core.dir/src/RegistrySingleton.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/RegistrySingleton.cpp.o.d"
  "/work/wt/paint8/app/core/src/Run.cpp" "app/core/CMakeFiles/app_core.dir/src/Run.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/Run.cpp.o.d"
  "/work/wt/paint8/app/core/src/RunAndWait.cpp" "app/core/CMakeFiles/app_core.dir/src/RunAndWait.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/RunAndWait.cpp.o.d"
  "/work/wt/paint8/app/core/src/ScenarioDatabase.cpp" "app/core/CMakeFiles/app_core.dir/src/ScenarioDatabase.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/ScenarioDatabase.cpp.o.d"
  "/work/wt/paint8/app/core/src/StartUp.cpp" "app/core/CMakeFiles/app_core.dir/src/StartUp.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/StartUp.cpp.o.d"
  "/work/wt/paint8/app/core/src/Substance.cpp" "app/core/CMakeFiles/app_core.dir/src/Substance.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/Substance.cpp.o.d"
  "/work/wt/paint8/app/core/src/TextChecks.cpp" "app/core/CMakeFiles/app_core.dir/src/TextChecks.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/TextChecks.cpp.o.d"
  "/work/wt/paint8/app/core/src/UserInteraction.cpp" "app/core/CMakeFiles/app_core.dir/src/UserInteraction.cpp.o" "gcc" "app/core/CMakeFiles/app_core.dir/src/UserInteraction.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/data/CMakeFiles/platform_data.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
