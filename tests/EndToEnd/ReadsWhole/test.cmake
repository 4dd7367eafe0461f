# Runs against the stand-in server that the ctest fixture "devserver" starts; its address and key are
# found in NV_DEVSERVER_DIR. The test is added after this file is read, hence the deferred calls.
cmake_language(DEFER CALL set_property TEST EndToEnd/ReadsWhole APPEND PROPERTY FIXTURES_REQUIRED devserver)
cmake_language(DEFER CALL set_property TEST EndToEnd/ReadsWhole APPEND PROPERTY ENVIRONMENT
               "NV_DEVSERVER_DIR=${NV_DEVSERVER_DIR}")
