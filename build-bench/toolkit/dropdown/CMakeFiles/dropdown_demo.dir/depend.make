# Empty dependencies file for dropdown_demo.
# This may be replaced when dependencies are built.
