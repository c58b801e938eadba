# Empty compiler generated dependencies file for platform_rtl_object_bench.
# This may be replaced when dependencies are built.
