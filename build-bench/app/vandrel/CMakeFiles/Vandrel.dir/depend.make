# Empty dependencies file for Vandrel.
# This may be replaced when dependencies are built.
