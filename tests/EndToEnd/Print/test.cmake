# Runs against the stand-in server that the ctest fixture "devserver" starts. The HTML report's PDF comes
# from the report printer, started as the program starts it, with no sandbox switch in its environment.
cmake_language(DEFER CALL set_property TEST EndToEnd/Print APPEND PROPERTY FIXTURES_REQUIRED devserver)
cmake_language(DEFER CALL set_property TEST EndToEnd/Print APPEND PROPERTY ENVIRONMENT
               "NV_DEVSERVER_DIR=${NV_DEVSERVER_DIR}")
add_dependencies(${_target} nerivale-report)
# It compares the server's hit counter before and after a zoom, so it runs alone.
cmake_language(DEFER CALL set_property TEST EndToEnd/Print PROPERTY RUN_SERIAL TRUE)
