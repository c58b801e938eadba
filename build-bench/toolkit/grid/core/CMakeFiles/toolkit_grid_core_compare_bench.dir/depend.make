# Empty dependencies file for toolkit_grid_core_compare_bench.
# This may be replaced when dependencies are built.
