# The chart answer whose KP part the horary answers are made of, compiled in as for the section bench.
include(${CMAKE_CURRENT_SOURCE_DIR}/KpSectionBench.cmake)
# Page Down goes through the key handling, as a user's key press does.
target_link_libraries(bench_KpTabBench PRIVATE Qt6::Test)
