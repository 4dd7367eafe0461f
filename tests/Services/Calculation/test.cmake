# The Qt transport is tested against a small HTTP server on 127.0.0.1 running in the test.
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::NV_CPP_HTTPLIB)
    pkg_check_modules(NV_CPP_HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
target_link_libraries(${_target} PRIVATE PkgConfig::NV_CPP_HTTPLIB)
