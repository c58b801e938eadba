# Empty compiler generated dependencies file for toolkit_grid_view.
# This may be replaced when dependencies are built.
