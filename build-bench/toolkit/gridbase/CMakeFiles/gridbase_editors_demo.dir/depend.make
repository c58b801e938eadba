# Empty dependencies file for gridbase_editors_demo.
# This may be replaced when dependencies are built.
