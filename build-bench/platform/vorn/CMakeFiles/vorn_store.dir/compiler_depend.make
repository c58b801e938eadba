# Empty compiler generated dependencies file for vorn_store.
# This may be replaced when dependencies are built.
