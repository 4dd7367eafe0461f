target_link_libraries(${_target} PRIVATE nv_devserver_engine)
