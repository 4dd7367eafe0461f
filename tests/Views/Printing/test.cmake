# The builders with a chart run against the stand-in server that the ctest fixture "devserver" starts and
# count its requests, so the program runs alone. The test is added after this file is read, hence the
# deferred calls.
cmake_language(DEFER CALL set_property TEST Views/Printing APPEND PROPERTY FIXTURES_REQUIRED devserver)
cmake_language(DEFER CALL set_property TEST Views/Printing APPEND PROPERTY ENVIRONMENT
               "NV_DEVSERVER_DIR=${NV_DEVSERVER_DIR}")
cmake_language(DEFER CALL set_property TEST Views/Printing PROPERTY RUN_SERIAL TRUE)
