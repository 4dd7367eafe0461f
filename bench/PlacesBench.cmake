target_compile_definitions(bench_PlacesBench PRIVATE NV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
