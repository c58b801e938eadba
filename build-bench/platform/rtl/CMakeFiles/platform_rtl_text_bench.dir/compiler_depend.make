# Empty compiler generated dependencies file for platform_rtl_text_bench.
# This may be replaced when dependencies are built.
