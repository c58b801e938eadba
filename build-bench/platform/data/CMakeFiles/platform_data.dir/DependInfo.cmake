
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/platform/data/src/ADODataSet.cpp" "platform/data/CMakeFiles/platform_data.dir/src/ADODataSet.cpp.o" "gcc" "platform/data/CMakeFiles/platform_data.dir/src/ADODataSet.cpp.o.d"
  "/work/wt/paint8/platform/data/src/Connection.cpp" "platform/data/CMakeFiles/platform_data.dir/src/Connection.cpp.o" "gcc" "platform/data/CMakeFiles/platform_data.dir/src/Connection.cpp.o.d"
  "/work/wt/paint8/platform/data/src/ConnectionString.cpp" "platform/data/CMakeFiles/platform_data.dir/src/ConnectionString.cpp.o" "gcc" "platform/data/CMakeFiles/platform_data.dir/src/ConnectionString.cpp.o.d"
  "/work/wt/paint8/platform/data/src/DataSet.cpp" "platform/data/CMakeFiles/platform_data.dir/src/DataSet.cpp.o" "gcc" "platform/data/CMakeFiles/platform_data.dir/src/DataSet.cpp.o.d"
  "/work/wt/paint8/platform/data/src/DataSource.cpp" "platform/data/CMakeFiles/platform_data.dir/src/DataSource.cpp.o" "gcc" "platform/data/CMakeFiles/platform_data.dir/src/DataSource.cpp.o.d"
  "/work/wt/paint8/platform/data/src/Field.cpp" "platform/data/CMakeFiles/platform_data.dir/src/Field.cpp.o" "gcc" "platform/data/CMakeFiles/platform_data.dir/src/Field.cpp.o.d"
  "/work/wt/paint8/platform/data/src/FilterExpression.cpp" "platform/data/CMakeFiles/platform_data.dir/src/FilterExpression.cpp.o" "gcc" "platform/data/CMakeFiles/platform_data.dir/src/FilterExpression.cpp.o.d"
  "/work/wt/paint8/platform/data/src/FirebirdProvider.cpp" "platform/data/CMakeFiles/platform_data.dir/src/FirebirdProvider.cpp.o" "gcc" "platform/data/CMakeFiles/platform_data.dir/src/FirebirdProvider.cpp.o.d"
  "/work/wt/paint8/platform/data/src/IsoDateTime.cpp" "platform/data/CMakeFiles/platform_data.dir/src/IsoDateTime.cpp.o" "gcc" "platform/data/CMakeFiles/platform_data.dir/src/IsoDateTime.cpp.o.d"
  "/work/wt/paint8/platform/data/src/SqlParameters.cpp" "platform/data/CMakeFiles/platform_data.dir/src/SqlParameters.cpp.o" "gcc" "platform/data/CMakeFiles/platform_data.dir/src/SqlParameters.cpp.o.d"
  "/work/wt/paint8/platform/data/src/SqliteProvider.cpp" "platform/data/CMakeFiles/platform_data.dir/src/SqliteProvider.cpp.o" "gcc" "platform/data/CMakeFiles/platform_data.dir/src/SqliteProvider.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
