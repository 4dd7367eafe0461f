# The graphs views share the graphs view models' fixture.
target_include_directories(${_target} PRIVATE ${NV_TESTS_ROOT}/ViewModels/Graphs)
