# Empty compiler generated dependencies file for toolkit_grid_view_paint_compare_bench.
# This may be replaced when dependencies are built.
