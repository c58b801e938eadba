# Empty dependencies file for edit_controls_demo.
# This may be replaced when dependencies are built.
