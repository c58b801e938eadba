# Empty dependencies file for Tesvorik.
# This may be replaced when dependencies are built.
