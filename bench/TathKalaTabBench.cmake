target_include_directories(bench_TathKalaTabBench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
# The hand-written moment answer, by its absolute path: the benchmark may be started from any folder.
target_compile_definitions(bench_TathKalaTabBench
    PRIVATE NV_TATHKALA_ANSWER="${CMAKE_SOURCE_DIR}/tests/data/tathkala/moment-answer.json")
