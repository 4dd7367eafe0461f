# The last case opens a horoscope file and calculates it on the stand-in server that the ctest fixture
# "devserver" starts.
cmake_language(DEFER CALL set_property TEST Views/Report/PrintText APPEND PROPERTY FIXTURES_REQUIRED devserver)
cmake_language(DEFER CALL set_property TEST Views/Report/PrintText APPEND PROPERTY ENVIRONMENT
               "NV_DEVSERVER_DIR=${NV_DEVSERVER_DIR}")
target_link_libraries(${_target} PRIVATE nv_devserver_engine)
