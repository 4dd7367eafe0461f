# Runs against the stand-in server that the ctest fixture "devserver" starts; its address and key are
# found in NV_DEVSERVER_DIR. It counts the server's requests and makes them fail for a moment, so it runs
# alone. The test is added after this file is read, hence the deferred calls.
cmake_language(DEFER CALL set_property TEST EndToEnd/MainTab APPEND PROPERTY FIXTURES_REQUIRED devserver)
cmake_language(DEFER CALL set_property TEST EndToEnd/MainTab APPEND PROPERTY ENVIRONMENT
               "NV_DEVSERVER_DIR=${NV_DEVSERVER_DIR}")
cmake_language(DEFER CALL set_property TEST EndToEnd/MainTab PROPERTY RUN_SERIAL TRUE)
