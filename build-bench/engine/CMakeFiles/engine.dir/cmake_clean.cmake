file(REMOVE_RECURSE
  "CMakeFiles/engine.dir/src/Checks.cpp.o"
  "CMakeFiles/engine.dir/src/Checks.cpp.o.d"
  "CMakeFiles/engine.dir/src/FieldWriter.cpp.o"
  "CMakeFiles/engine.dir/src/FieldWriter.cpp.o.d"
  "CMakeFiles/engine.dir/src/InputFiles.cpp.o"
  "CMakeFiles/engine.dir/src/InputFiles.cpp.o.d"
  "CMakeFiles/engine.dir/src/InputReader.cpp.o"
  "CMakeFiles/engine.dir/src/InputReader.cpp.o.d"
  "CMakeFiles/engine.dir/src/RunTier1.cpp.o"
  "CMakeFiles/engine.dir/src/RunTier1.cpp.o.d"
  "CMakeFiles/engine.dir/src/SummaryFile.cpp.o"
  "CMakeFiles/engine.dir/src/SummaryFile.cpp.o.d"
  "CMakeFiles/engine.dir/src/SummaryWriter.cpp.o"
  "CMakeFiles/engine.dir/src/SummaryWriter.cpp.o.d"
  "CMakeFiles/engine.dir/src/Tier1Calculation.cpp.o"
  "CMakeFiles/engine.dir/src/Tier1Calculation.cpp.o.d"
  "libengine.a"
  "libengine.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/engine.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
