# Empty compiler generated dependencies file for platform_graphics_gdi_bench.
# This may be replaced when dependencies are built.
