# Runs against the stand-in server that the ctest fixture "devserver" starts and counts its requests, so
# it runs alone. The test is added after this file is read, hence the deferred calls.
cmake_language(DEFER CALL set_property TEST Services/PrintData APPEND PROPERTY FIXTURES_REQUIRED devserver)
cmake_language(DEFER CALL set_property TEST Services/PrintData APPEND PROPERTY ENVIRONMENT
               "NV_DEVSERVER_DIR=${NV_DEVSERVER_DIR}")
cmake_language(DEFER CALL set_property TEST Services/PrintData PROPERTY RUN_SERIAL TRUE)
