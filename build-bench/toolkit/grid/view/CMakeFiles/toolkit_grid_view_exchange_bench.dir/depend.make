# Empty dependencies file for toolkit_grid_view_exchange_bench.
# This may be replaced when dependencies are built.
