# Empty compiler generated dependencies file for platform_os_bench.
# This may be replaced when dependencies are built.
