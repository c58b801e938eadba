# Empty compiler generated dependencies file for platform_windowing.
# This may be replaced when dependencies are built.
