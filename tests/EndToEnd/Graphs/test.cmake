# Runs against the stand-in server that the ctest fixture "devserver" starts. It counts the server's hits,
# so it runs alone. The test is added after this file is read, hence the deferred calls.
cmake_language(DEFER CALL set_property TEST EndToEnd/Graphs APPEND PROPERTY FIXTURES_REQUIRED devserver)
cmake_language(DEFER CALL set_property TEST EndToEnd/Graphs APPEND PROPERTY ENVIRONMENT
               "NV_DEVSERVER_DIR=${NV_DEVSERVER_DIR}")
cmake_language(DEFER CALL set_property TEST EndToEnd/Graphs PROPERTY RUN_SERIAL TRUE)
