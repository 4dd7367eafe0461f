# The web engine needs a display and runs without its sandbox here (the test runs as any user, root
# included); both hold for this test process only. The charts come from the stand-in server that the
# ctest fixture "devserver" starts.
set_property(TARGET ${_target} PROPERTY CROSSCOMPILING_EMULATOR xvfb-run -a -s "-screen 0 1280x800x24")
cmake_language(DEFER CALL set_property TEST Views/Report/Web APPEND PROPERTY FIXTURES_REQUIRED devserver)
cmake_language(DEFER CALL set_property TEST Views/Report/Web APPEND PROPERTY ENVIRONMENT
               "NV_DEVSERVER_DIR=${NV_DEVSERVER_DIR};QT_QPA_PLATFORM=xcb;QTWEBENGINE_DISABLE_SANDBOX=1")
target_link_libraries(${_target} PRIVATE nv_devserver_engine)
