# nvwire must know every settings type in the settings file's context and on the wire.
add_test(NAME Models/Settings/nvwire
         COMMAND ${CMAKE_COMMAND} -DNVWIRE=$<TARGET_FILE:nvwire> -DDATA=${NV_TESTS_ROOT}/data/settings
                 -P ${CMAKE_CURRENT_LIST_DIR}/nvwire-settings.cmake)
