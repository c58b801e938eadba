# Empty dependencies file for platform_graphics.
# This may be replaced when dependencies are built.
