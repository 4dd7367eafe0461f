# The main tab's tests share the main view model's fixture chart.
target_include_directories(${_target} PRIVATE ${NV_TESTS_ROOT}/ViewModels/Horoscope)
