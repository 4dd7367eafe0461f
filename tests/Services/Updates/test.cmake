# The feed is served on loopback by cpp-httplib (through the stand-in server's library); packages are
# signed here with a key made for the test.
find_package(OpenSSL REQUIRED)
target_link_libraries(${_target} PRIVATE nv_devserver_engine OpenSSL::Crypto)
