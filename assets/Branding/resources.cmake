# The program's logo, drawn by tools/logo: the window icon of every window and the About window's image.
qt_add_resources(nerivale_core "nv_branding"
    PREFIX "/Assets"
    BASE ${CMAKE_SOURCE_DIR}/assets/Branding
    FILES
        ${CMAKE_SOURCE_DIR}/assets/Branding/nerivale.png)
# The same picture's pixels for the window icon (tools/logo writes both), kept as they are: unpacking them
# at every start would cost what reading them in place saves.
qt_add_resources(nerivale_core "nv_branding_pixels"
    PREFIX "/Assets"
    OPTIONS --no-compress
    BASE ${CMAKE_SOURCE_DIR}/assets/Branding
    FILES
        ${CMAKE_SOURCE_DIR}/assets/Branding/nerivale.argb32)
