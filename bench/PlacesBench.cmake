# The places database as it ships, by its absolute path: the benchmark may be started from any folder.
target_compile_definitions(bench_PlacesBench PRIVATE NV_PLACES_DATABASE="${CMAKE_SOURCE_DIR}/assets/Data/geonames.db")
