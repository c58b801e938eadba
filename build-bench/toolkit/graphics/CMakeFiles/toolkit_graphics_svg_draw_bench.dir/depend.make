# Empty dependencies file for toolkit_graphics_svg_draw_bench.
# This may be replaced when dependencies are built.
