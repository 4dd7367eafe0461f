# The stand-in server runs inside the harness; the gateway's and stores' caches hold its answers before
# the measured runs start.
target_link_libraries(bench_PrintPreviewBench PRIVATE nv_devserver_engine)
target_include_directories(bench_PrintPreviewBench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
