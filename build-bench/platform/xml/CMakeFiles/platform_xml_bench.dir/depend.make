# Empty dependencies file for platform_xml_bench.
# This may be replaced when dependencies are built.
