# Empty dependencies file for standard_controls_demo.
# This may be replaced when dependencies are built.
