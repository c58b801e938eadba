# Empty compiler generated dependencies file for toolkit_gridbase.
# This may be replaced when dependencies are built.
