# Empty compiler generated dependencies file for vorn.
# This may be replaced when dependencies are built.
