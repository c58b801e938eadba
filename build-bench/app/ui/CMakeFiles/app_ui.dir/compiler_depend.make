# Empty compiler generated dependencies file for app_ui.
# This may be replaced when dependencies are built.
