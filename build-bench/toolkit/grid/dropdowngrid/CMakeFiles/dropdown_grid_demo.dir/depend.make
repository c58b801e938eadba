# Empty dependencies file for dropdown_grid_demo.
# This may be replaced when dependencies are built.
