# Empty dependencies file for toolkit_dropdown_multicolumn_bench.
# This may be replaced when dependencies are built.
