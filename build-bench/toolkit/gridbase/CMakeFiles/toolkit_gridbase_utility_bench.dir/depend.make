# Empty dependencies file for toolkit_gridbase_utility_bench.
# This may be replaced when dependencies are built.
