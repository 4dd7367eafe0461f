target_link_libraries(${_target} PRIVATE nv_style_gallery)
