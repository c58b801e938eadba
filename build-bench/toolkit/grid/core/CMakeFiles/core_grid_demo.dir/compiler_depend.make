# Empty compiler generated dependencies file for core_grid_demo.
# This may be replaced when dependencies are built.
