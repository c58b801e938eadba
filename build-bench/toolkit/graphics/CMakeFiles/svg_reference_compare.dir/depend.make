# Empty dependencies file for svg_reference_compare.
# This may be replaced when dependencies are built.
