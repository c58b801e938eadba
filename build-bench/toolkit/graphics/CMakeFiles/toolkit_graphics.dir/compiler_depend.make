# Empty compiler generated dependencies file for toolkit_graphics.
# This may be replaced when dependencies are built.
