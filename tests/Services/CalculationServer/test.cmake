# Runs against the stand-in server that the ctest fixture "devserver" starts; its address and key are
# found in NV_DEVSERVER_DIR. It counts the server's requests, so it runs alone. The test is added after
# this file is read, hence the deferred calls.
cmake_language(DEFER CALL set_property TEST Services/CalculationServer APPEND PROPERTY FIXTURES_REQUIRED devserver)
cmake_language(DEFER CALL set_property TEST Services/CalculationServer APPEND PROPERTY ENVIRONMENT
               "NV_DEVSERVER_DIR=${NV_DEVSERVER_DIR}")
cmake_language(DEFER CALL set_property TEST Services/CalculationServer PROPERTY RUN_SERIAL TRUE)
