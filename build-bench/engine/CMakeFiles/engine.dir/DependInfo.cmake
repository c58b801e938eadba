
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/engine/src/Checks.cpp" "engine/CMakeFiles/engine.dir/src/Checks.cpp.o" "gcc" "engine/CMakeFiles/engine.dir/src/Checks.cpp.o.d"
  "/work/wt/paint8/engine/src/FieldWriter.cpp" "engine/CMakeFiles/engine.dir/src/FieldWriter.cpp.o" "gcc" "engine/CMakeFiles/engine.dir/src/FieldWriter.cpp.o.d"
  "/work/wt/paint8/engine/src/InputFiles.cpp" "engine/CMakeFiles/engine.dir/src/InputFiles.cpp.o" "gcc" "engine/CMakeFiles/engine.dir/src/InputFiles.cpp.o.d"
  "/work/wt/paint8/engine/src/InputReader.cpp" "engine/CMakeFiles/engine.dir/src/InputReader.cpp.o" "gcc" "engine/CMakeFiles/engine.dir/src/InputReader.cpp.o.d"
  "/work/wt/paint8/engine/src/RunTier1.cpp" "engine/CMakeFiles/engine.dir/src/RunTier1.cpp.o" "gcc" "engine/CMakeFiles/engine.dir/src/RunTier1.cpp.o.d"
  "/work/wt/paint8/engine/src/SummaryFile.cpp" "engine/CMakeFiles/engine.dir/src/SummaryFile.cpp.o" "gcc" "engine/CMakeFiles/engine.dir/src/SummaryFile.cpp.o.d"
  "/work/wt/paint8/engine/src/SummaryWriter.cpp" "engine/CMakeFiles/engine.dir/src/SummaryWriter.cpp.o" "gcc" "engine/CMakeFiles/engine.dir/src/SummaryWriter.cpp.o.d"
  "/work/wt/paint8/engine/src/Tier1Calculation.cpp" "engine/CMakeFiles/engine.dir/src/Tier1Calculation.cpp.o" "gcc" "engine/CMakeFiles/engine.dir/src/Tier1Calculation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
