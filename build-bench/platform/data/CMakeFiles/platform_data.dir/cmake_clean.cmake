file(REMOVE_RECURSE
  "CMakeFiles/platform_data.dir/src/ADODataSet.cpp.o"
  "CMakeFiles/platform_data.dir/src/ADODataSet.cpp.o.d"
  "CMakeFiles/platform_data.dir/src/Connection.cpp.o"
  "CMakeFiles/platform_data.dir/src/Connection.cpp.o.d"
  "CMakeFiles/platform_data.dir/src/ConnectionString.cpp.o"
  "CMakeFiles/platform_data.dir/src/ConnectionString.cpp.o.d"
  "CMakeFiles/platform_data.dir/src/DataSet.cpp.o"
  "CMakeFiles/platform_data.dir/src/DataSet.cpp.o.d"
  "CMakeFiles/platform_data.dir/src/DataSource.cpp.o"
  "CMakeFiles/platform_data.dir/src/DataSource.cpp.o.d"
  "CMakeFiles/platform_data.dir/src/Field.cpp.o"
  "CMakeFiles/platform_data.dir/src/Field.cpp.o.d"
  "CMakeFiles/platform_data.dir/src/FilterExpression.cpp.o"
  "CMakeFiles/platform_data.dir/src/FilterExpression.cpp.o.d"
  "CMakeFiles/platform_data.dir/src/FirebirdProvider.cpp.o"
  "CMakeFiles/platform_data.dir/src/FirebirdProvider.cpp.o.d"
  "CMakeFiles/platform_data.dir/src/IsoDateTime.cpp.o"
  "CMakeFiles/platform_data.dir/src/IsoDateTime.cpp.o.d"
  "CMakeFiles/platform_data.dir/src/SqlParameters.cpp.o"
  "CMakeFiles/platform_data.dir/src/SqlParameters.cpp.o.d"
  "CMakeFiles/platform_data.dir/src/SqliteProvider.cpp.o"
  "CMakeFiles/platform_data.dir/src/SqliteProvider.cpp.o.d"
  "libplatform_data.a"
  "libplatform_data.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_data.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
