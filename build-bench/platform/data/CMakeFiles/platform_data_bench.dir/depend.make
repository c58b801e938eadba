# Empty dependencies file for platform_data_bench.
# This may be replaced when dependencies are built.
