# The stand-in server's chart answer, whose KP part the horary answers are made of, is compiled in.
qt_add_resources(bench_${_name} bench_chart_answer
    PREFIX /bench
    BASE ${CMAKE_SOURCE_DIR}/tests/data/chart
    FILES ${CMAKE_SOURCE_DIR}/tests/data/chart/chart-answer-colombo-1990.json)
