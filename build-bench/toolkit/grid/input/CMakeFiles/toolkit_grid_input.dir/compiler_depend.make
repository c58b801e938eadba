# Empty compiler generated dependencies file for toolkit_grid_input.
# This may be replaced when dependencies are built.
