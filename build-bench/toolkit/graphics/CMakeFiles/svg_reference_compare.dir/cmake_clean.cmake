file(REMOVE_RECURSE
  "CMakeFiles/svg_reference_compare.dir/tools/SVGReferenceCompare.cpp.o"
  "CMakeFiles/svg_reference_compare.dir/tools/SVGReferenceCompare.cpp.o.d"
  "svg_reference_compare"
  "svg_reference_compare.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/svg_reference_compare.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
