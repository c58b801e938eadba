# Empty compiler generated dependencies file for platform_dbctrls.
# This may be replaced when dependencies are built.
