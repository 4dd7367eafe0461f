# Starts the program as a whole process against the stand-in server, which runs inside the harness, and
# beside it a bare Qt Widgets window program as the yardstick.
target_link_libraries(bench_StartupBench PRIVATE nv_devserver_engine)
add_executable(nv_bare_window ${CMAKE_CURRENT_SOURCE_DIR}/BareWindow/BareWindow.cpp)
target_link_libraries(nv_bare_window PRIVATE Qt6::Widgets)
nv_set_warnings(nv_bare_window)
add_dependencies(bench_StartupBench nerivale nv_bare_window)
target_compile_definitions(bench_StartupBench PRIVATE NV_PROGRAM_PATH="$<TARGET_FILE:nerivale>"
                                                      NV_BARE_WINDOW_PATH="$<TARGET_FILE:nv_bare_window>")
