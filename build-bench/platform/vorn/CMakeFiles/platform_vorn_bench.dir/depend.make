# Empty dependencies file for platform_vorn_bench.
# This may be replaced when dependencies are built.
