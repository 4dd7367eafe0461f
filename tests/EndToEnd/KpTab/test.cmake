# The stand-in server runs inside the test, so its hit counter sees this test's requests alone.
target_link_libraries(${_target} PRIVATE nv_devserver_engine)
