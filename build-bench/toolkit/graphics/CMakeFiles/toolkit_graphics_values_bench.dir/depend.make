# Empty dependencies file for toolkit_graphics_values_bench.
# This may be replaced when dependencies are built.
