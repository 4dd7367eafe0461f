# The places database stays a plain file (SQLite needs one, not a Qt resource). It is copied beside
# the program, where the places service looks first: <bin>/Assets/Data/geonames.db.
set(NV_PLACES_DB_SOURCE ${CMAKE_SOURCE_DIR}/assets/Data/geonames.db)
set(NV_PLACES_DB_BUILD ${CMAKE_BINARY_DIR}/bin/Assets/Data/geonames.db)
add_custom_command(OUTPUT ${NV_PLACES_DB_BUILD}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin/Assets/Data
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NV_PLACES_DB_SOURCE} ${NV_PLACES_DB_BUILD}
    DEPENDS ${NV_PLACES_DB_SOURCE}
    COMMENT "Copying the places database beside the program")
add_custom_target(nv_places_data DEPENDS ${NV_PLACES_DB_BUILD})
add_dependencies(nerivale_core nv_places_data)
