# The grid widgets run under a theme of their own (the pills take its colours), so they are a program
# of their own; they share the main view model's fixture chart.
target_include_directories(${_target} PRIVATE ${NV_TESTS_ROOT}/ViewModels/Horoscope)
