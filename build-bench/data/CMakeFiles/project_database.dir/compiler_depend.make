# Empty custom commands generated dependencies file for project_database.
# This may be replaced when dependencies are built.
