# Empty dependencies file for app_core_scenario_bench.
# This may be replaced when dependencies are built.
