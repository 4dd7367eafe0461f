# The account client is tried against the stand-in server running in the test process.
target_link_libraries(${_target} PRIVATE nv_devserver_engine)

# The keyring case once more inside a private session bus with an unlocked keyring daemon, so that the
# refresh token is seen to go to the keyring and not to the file.
find_program(NV_DBUS_RUN_SESSION dbus-run-session)
find_program(NV_GNOME_KEYRING_DAEMON gnome-keyring-daemon)
if(NV_DBUS_RUN_SESSION AND NV_GNOME_KEYRING_DAEMON)
    add_test(NAME ${_rel}.keyring
             COMMAND ${NV_DBUS_RUN_SESSION} -- ${CMAKE_CURRENT_LIST_DIR}/with-keyring.sh
                     $<TARGET_FILE:${_target}>)
    set_tests_properties(${_rel}.keyring PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;NV_TEST_DATA=${NV_TESTS_ROOT}/data;NV_REQUIRE_KEYRING=1" TIMEOUT 120)
endif()
