# Empty dependencies file for toolkit_grid_settings.
# This may be replaced when dependencies are built.
