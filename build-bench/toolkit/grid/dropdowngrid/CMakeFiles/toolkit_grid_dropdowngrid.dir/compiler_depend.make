# Empty compiler generated dependencies file for toolkit_grid_dropdowngrid.
# This may be replaced when dependencies are built.
