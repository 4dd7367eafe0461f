# The Litha views share the view model tests' fixture.
target_include_directories(${_target} PRIVATE ${NV_TESTS_ROOT}/ViewModels/Litha)
