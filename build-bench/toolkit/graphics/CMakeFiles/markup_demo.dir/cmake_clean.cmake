file(REMOVE_RECURSE
  "CMakeFiles/markup_demo.dir/demo/MarkupDemo.cpp.o"
  "CMakeFiles/markup_demo.dir/demo/MarkupDemo.cpp.o.d"
  "markup_demo"
  "markup_demo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/markup_demo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
