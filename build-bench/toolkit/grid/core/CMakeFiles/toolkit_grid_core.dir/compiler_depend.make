# Empty compiler generated dependencies file for toolkit_grid_core.
# This may be replaced when dependencies are built.
