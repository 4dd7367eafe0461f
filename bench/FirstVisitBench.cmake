# The stand-in server runs inside the benchmark and answers every page's first request; clicks go through
# the toolkit's input handling, as a user's do.
target_link_libraries(bench_FirstVisitBench PRIVATE nv_devserver_engine Qt6::Test)
target_include_directories(bench_FirstVisitBench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
