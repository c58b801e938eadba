# CMAKE generated file: DO NOT EDIT!
# Timestamp file for custom commands dependencies management for vorn_example_store.
