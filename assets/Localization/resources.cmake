# The English and Sinhala text tables, read once at first use; never read from disk at run time.
qt_add_resources(nerivale_core "nv_localization"
    PREFIX "/localization"
    BASE ${CMAKE_SOURCE_DIR}/assets/Localization
    FILES
        ${CMAKE_SOURCE_DIR}/assets/Localization/en.tsv
        ${CMAKE_SOURCE_DIR}/assets/Localization/si-LK.tsv)
