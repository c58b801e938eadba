# Empty dependencies file for toolkit_gridbase_markup_bench.
# This may be replaced when dependencies are built.
