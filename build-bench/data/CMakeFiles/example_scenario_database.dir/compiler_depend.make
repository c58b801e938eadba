# Empty custom commands generated dependencies file for example_scenario_database.
# This may be replaced when dependencies are built.
