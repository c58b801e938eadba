# Empty custom commands generated dependencies file for vorn_example_store.
# This may be replaced when dependencies are built.
