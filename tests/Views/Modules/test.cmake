# The module views share the module view models' fixture.
target_include_directories(${_target} PRIVATE ${NV_TESTS_ROOT}/ViewModels/Modules)
