target_include_directories(bench_MainTabBench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
