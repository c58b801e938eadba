# Empty dependencies file for toolkit_grid_qt_compare_bench.
# This may be replaced when dependencies are built.
