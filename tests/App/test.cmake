add_dependencies(${_target} nerivale)
# The start-up flows run against the stand-in server in the test process.
target_link_libraries(${_target} PRIVATE nv_devserver_engine)
