# Empty dependencies file for vandrel-setup.
# This may be replaced when dependencies are built.
