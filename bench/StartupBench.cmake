# Starts the program as a whole process against the stand-in server, which runs inside the harness.
target_link_libraries(bench_StartupBench PRIVATE nv_devserver_engine)
add_dependencies(bench_StartupBench nerivale)
target_compile_definitions(bench_StartupBench PRIVATE NV_PROGRAM_PATH="$<TARGET_FILE:nerivale>")
