# Empty compiler generated dependencies file for toolkit_graphics_theme_bench.
# This may be replaced when dependencies are built.
