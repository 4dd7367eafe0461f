# nvwire knows the layout file: the golden default layout comes back byte for byte.
add_test(NAME Models/Dashboard/nvwire
         COMMAND ${CMAKE_COMMAND} -DNVWIRE=$<TARGET_FILE:nvwire>
                 -DGOLDEN=${NV_TESTS_ROOT}/data/dashboard/default-layout-fixed-ids.json
                 -P ${CMAKE_CURRENT_LIST_DIR}/nvwire-dashboard.cmake)
