# The Tath Kala tab's widgets share the view model tests' moment answer.
target_include_directories(${_target} PRIVATE ${NV_TESTS_ROOT}/ViewModels/TathKala)
