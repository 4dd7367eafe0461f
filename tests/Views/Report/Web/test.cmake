# The charts come from the stand-in server that the ctest fixture "devserver" starts. The report prints in
# the report printer, started as the program starts it, with no sandbox switch in its environment: as
# root the printer must make that choice itself.
cmake_language(DEFER CALL set_property TEST Views/Report/Web APPEND PROPERTY FIXTURES_REQUIRED devserver)
cmake_language(DEFER CALL set_property TEST Views/Report/Web APPEND PROPERTY ENVIRONMENT
               "NV_DEVSERVER_DIR=${NV_DEVSERVER_DIR}")
add_dependencies(${_target} nerivale-report)
