# Empty compiler generated dependencies file for platform_xml.
# This may be replaced when dependencies are built.
