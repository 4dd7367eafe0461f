# The report's preview window, which only these tests and the report pictures build: its web view needs a
# display and runs without the engine's sandbox here (the test runs as any user, root included); both
# hold for this test process only.
set_property(TARGET ${_target} PROPERTY CROSSCOMPILING_EMULATOR xvfb-run -a -s "-screen 0 1280x800x24")
target_link_libraries(${_target} PRIVATE nerivale_report_preview)
cmake_language(DEFER CALL set_property TEST Views/Report/Preview APPEND PROPERTY ENVIRONMENT
               "QT_QPA_PLATFORM=xcb;QTWEBENGINE_DISABLE_SANDBOX=1")
