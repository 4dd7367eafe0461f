# The stand-in server runs inside the benchmark; the zoom is pressed through the toolkit's key handling.
target_link_libraries(bench_BookletZoomBench PRIVATE nv_devserver_engine Qt6::Test)
target_include_directories(bench_BookletZoomBench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
