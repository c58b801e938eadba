# Empty compiler generated dependencies file for footer_grid_demo.
# This may be replaced when dependencies are built.
