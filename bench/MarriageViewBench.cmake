target_include_directories(bench_MarriageViewBench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
# The hand-written match answer, by its absolute path: the benchmark may be started from any folder.
target_compile_definitions(bench_MarriageViewBench
    PRIVATE NV_MARRIAGE_ANSWER="${CMAKE_SOURCE_DIR}/tests/data/marriage/match-answer.json")
