# Runs against the stand-in server that the ctest fixture "devserver" starts. The HTML report's PDF needs
# the web engine, which needs a display and runs without its sandbox here (the test runs as any user,
# root included); both hold for this test process only.
set_property(TARGET ${_target} PROPERTY CROSSCOMPILING_EMULATOR xvfb-run -a -s "-screen 0 1280x800x24")
cmake_language(DEFER CALL set_property TEST EndToEnd/Print APPEND PROPERTY FIXTURES_REQUIRED devserver)
cmake_language(DEFER CALL set_property TEST EndToEnd/Print APPEND PROPERTY ENVIRONMENT
               "NV_DEVSERVER_DIR=${NV_DEVSERVER_DIR};QT_QPA_PLATFORM=xcb;QTWEBENGINE_DISABLE_SANDBOX=1")
# It compares the server's hit counter before and after a zoom, so it runs alone.
cmake_language(DEFER CALL set_property TEST EndToEnd/Print PROPERTY RUN_SERIAL TRUE)
