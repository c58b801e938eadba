# Empty compiler generated dependencies file for platform_rtl_format_bench.
# This may be replaced when dependencies are built.
