# Empty dependencies file for platform_rtl.
# This may be replaced when dependencies are built.
