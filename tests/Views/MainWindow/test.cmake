# The program under a window manager on a virtual X screen: it opens where it was closed. It runs against
# the stand-in server of the ctest fixture "devserver" and starts its own Xvfb and openbox.
add_test(NAME X11/WindowStaysPut
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/window-stays.sh $<TARGET_FILE:nerivale> ${NV_DEVSERVER_DIR})
set_tests_properties(X11/WindowStaysPut PROPERTIES FIXTURES_REQUIRED devserver TIMEOUT 300)
# A first run on a screen smaller than its usual size opens whole on it.
add_test(NAME X11/FirstRunFitsSmallScreen
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/window-stays.sh $<TARGET_FILE:nerivale> ${NV_DEVSERVER_DIR} 1024x700)
set_tests_properties(X11/FirstRunFitsSmallScreen PROPERTIES FIXTURES_REQUIRED devserver TIMEOUT 300)
