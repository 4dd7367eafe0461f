target_include_directories(bench_ChartDrawingBench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
