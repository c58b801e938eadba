# Empty dependencies file for input_grid_demo.
# This may be replaced when dependencies are built.
