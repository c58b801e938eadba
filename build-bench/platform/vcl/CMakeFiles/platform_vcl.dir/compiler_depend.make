# Empty compiler generated dependencies file for platform_vcl.
# This may be replaced when dependencies are built.
