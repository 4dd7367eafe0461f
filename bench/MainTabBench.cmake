# The stand-in server runs inside the benchmark and answers the chart the tab shows and the file opens.
target_link_libraries(bench_MainTabBench PRIVATE nv_devserver_engine)
target_include_directories(bench_MainTabBench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
