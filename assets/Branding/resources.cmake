# The program's logo, drawn by tools/logo: the window icon of every window and the About window's image.
qt_add_resources(nerivale_core "nv_branding"
    PREFIX "/Assets"
    BASE ${CMAKE_SOURCE_DIR}/assets/Branding
    FILES
        ${CMAKE_SOURCE_DIR}/assets/Branding/nerivale.png)
