# Empty compiler generated dependencies file for markup_demo.
# This may be replaced when dependencies are built.
