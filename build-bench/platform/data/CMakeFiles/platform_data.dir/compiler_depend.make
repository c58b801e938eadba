# Empty compiler generated dependencies file for platform_data.
# This may be replaced when dependencies are built.
