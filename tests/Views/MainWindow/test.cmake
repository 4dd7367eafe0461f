# The program under a window manager on a virtual X screen: it opens where it was closed. It runs against
# the stand-in server of the ctest fixture "devserver" and starts its own Xvfb and openbox.
add_test(NAME X11/WindowStaysPut
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/window-stays.sh $<TARGET_FILE:nerivale> ${NV_DEVSERVER_DIR})
set_tests_properties(X11/WindowStaysPut PROPERTIES FIXTURES_REQUIRED devserver TIMEOUT 300)
