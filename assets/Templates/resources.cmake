qt_add_resources(nerivale_core "nv_templates"
    PREFIX "/templates"
    BASE ${CMAKE_SOURCE_DIR}/assets/Templates
    FILES
        ${CMAKE_SOURCE_DIR}/assets/Templates/HoroscopeReport.html)
