# Empty compiler generated dependencies file for controls_demo.
# This may be replaced when dependencies are built.
