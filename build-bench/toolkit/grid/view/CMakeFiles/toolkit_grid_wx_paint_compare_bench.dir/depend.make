# Empty dependencies file for toolkit_grid_wx_paint_compare_bench.
# This may be replaced when dependencies are built.
