# The stand-in server's chart answer, which carries the gallery's twelve divisions, is compiled in.
qt_add_resources(bench_${_name} bench_chart_answer
    PREFIX /bench
    BASE ${CMAKE_SOURCE_DIR}/tests/data/chart
    FILES ${CMAKE_SOURCE_DIR}/tests/data/chart/chart-answer-colombo-1990.json)
