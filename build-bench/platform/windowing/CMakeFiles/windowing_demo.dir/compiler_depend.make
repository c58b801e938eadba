# Empty compiler generated dependencies file for windowing_demo.
# This may be replaced when dependencies are built.
