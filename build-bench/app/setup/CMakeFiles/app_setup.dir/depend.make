# Empty dependencies file for app_setup.
# This may be replaced when dependencies are built.
