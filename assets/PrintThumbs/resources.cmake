# The print selection's thumbnails, drawn by tools/print-thumbs from the sample print inputs and the
# marriage fixture (its output, committed): ":/Assets/PrintThumbs/<layout kind>.png".
qt_add_resources(nerivale_core "nv_print_thumbs"
    PREFIX "/Assets/PrintThumbs"
    BASE ${CMAKE_SOURCE_DIR}/assets/PrintThumbs
    FILES
        ${CMAKE_SOURCE_DIR}/assets/PrintThumbs/Ashtaka.png
        ${CMAKE_SOURCE_DIR}/assets/PrintThumbs/Bhava.png
        ${CMAKE_SOURCE_DIR}/assets/PrintThumbs/Booklet.png
        ${CMAKE_SOURCE_DIR}/assets/PrintThumbs/Chakra.png
        ${CMAKE_SOURCE_DIR}/assets/PrintThumbs/Dasa.png
        ${CMAKE_SOURCE_DIR}/assets/PrintThumbs/GrahaDetail.png
        ${CMAKE_SOURCE_DIR}/assets/PrintThumbs/KpChart.png
        ${CMAKE_SOURCE_DIR}/assets/PrintThumbs/KpDetails.png
        ${CMAKE_SOURCE_DIR}/assets/PrintThumbs/Marriage.png
        ${CMAKE_SOURCE_DIR}/assets/PrintThumbs/Sarvatobhadra.png
        ${CMAKE_SOURCE_DIR}/assets/PrintThumbs/Sripati.png
        ${CMAKE_SOURCE_DIR}/assets/PrintThumbs/Varga.png
        ${CMAKE_SOURCE_DIR}/assets/PrintThumbs/Yogini.png)
