# Empty compiler generated dependencies file for toolkit_dropdown.
# This may be replaced when dependencies are built.
