# Empty dependencies file for view_grid_demo.
# This may be replaced when dependencies are built.
