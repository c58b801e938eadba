# Empty compiler generated dependencies file for platform_windowing_bench.
# This may be replaced when dependencies are built.
