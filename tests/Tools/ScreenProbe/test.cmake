target_link_libraries(${_target} PRIVATE nv_screen_probe)

# The program on a bare X server: the More menu and the Open dialog must be drawn on the real screen.
# It runs against the stand-in server of the ctest fixture "devserver" and starts its own Xvfb.
add_test(NAME X11/MenusPaint
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/menus-paint.sh $<TARGET_FILE:nerivale>
                 $<TARGET_FILE:nerivale-screen-probe> ${NV_DEVSERVER_DIR})
set_tests_properties(X11/MenusPaint PROPERTIES FIXTURES_REQUIRED devserver TIMEOUT 300)
