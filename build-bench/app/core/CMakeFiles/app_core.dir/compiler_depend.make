# Empty compiler generated dependencies file for app_core.
# This may be replaced when dependencies are built.
