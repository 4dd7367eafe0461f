qt_add_resources(nerivale_core "nv_fonts"
    PREFIX "/fonts"
    # Kept as they are: the fonts are read at every start, and unpacking them cost more than it saved.
    OPTIONS --no-compress
    BASE ${CMAKE_SOURCE_DIR}/assets/Fonts
    FILES
        ${CMAKE_SOURCE_DIR}/assets/Fonts/AbhayaLibre-Regular.ttf
        ${CMAKE_SOURCE_DIR}/assets/Fonts/AbhayaLibre-Bold.ttf
        ${CMAKE_SOURCE_DIR}/assets/Fonts/NotoSansSinhala-Regular.ttf
        ${CMAKE_SOURCE_DIR}/assets/Fonts/NotoSansSinhala-Bold.ttf
        ${CMAKE_SOURCE_DIR}/assets/Fonts/Inter-Regular.otf
        ${CMAKE_SOURCE_DIR}/assets/Fonts/Inter-SemiBold.otf
        ${CMAKE_SOURCE_DIR}/assets/Fonts/Inter-Bold.otf
        ${CMAKE_SOURCE_DIR}/assets/Fonts/Outfit-Light.ttf
        ${CMAKE_SOURCE_DIR}/assets/Fonts/Outfit-Regular.ttf
        ${CMAKE_SOURCE_DIR}/assets/Fonts/Outfit-SemiBold.ttf
        ${CMAKE_SOURCE_DIR}/assets/Fonts/Outfit-Bold.ttf)
