# The stand-in server runs inside the harness; the gateway's and stores' caches hold its answers before
# the measured builds start.
target_link_libraries(bench_PrintInputBench PRIVATE nv_devserver_engine)
target_include_directories(bench_PrintInputBench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
