# The stand-in server runs inside the benchmark and answers the chart the window shows.
target_link_libraries(bench_MainWindowBench PRIVATE nv_devserver_engine)
target_include_directories(bench_MainWindowBench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
