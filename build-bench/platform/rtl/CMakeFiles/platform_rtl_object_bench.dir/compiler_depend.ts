# CMAKE generated file: DO NOT EDIT!
# Timestamp file for compiler generated dependencies management for platform_rtl_object_bench.
