# The program's logo, drawn by tools/logo: the window icon of every window and the About window's image,
# and beside it its pixels, which the window icon takes (packed, they are smaller than the PNG and unpack
# at a fraction of what decoding it costs).
qt_add_resources(nerivale_core "nv_branding"
    PREFIX "/Assets"
    BASE ${CMAKE_SOURCE_DIR}/assets/Branding
    FILES
        ${CMAKE_SOURCE_DIR}/assets/Branding/nerivale.png
        ${CMAKE_SOURCE_DIR}/assets/Branding/nerivale.argb32)
