# NV_SANITIZE builds every target of this tree with the given sanitizers: "address,undefined" or
# "thread" (scripts/sanitize.sh makes such a tree with clang). Any finding ends the program, so a
# test that trips one fails.
set(NV_SANITIZE "" CACHE STRING "Sanitizers for every target: address,undefined or thread (empty: none)")

if(NV_SANITIZE)
    set(_nv_sanitize_flags -fsanitize=${NV_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NV_SANITIZE MATCHES "undefined")
        # clang checks the type of every indirect call; a coroutine is resumed through a frame pointer
        # whose function type is not the one it was declared with, which it takes for a fault.
        list(APPEND _nv_sanitize_flags -fno-sanitize=function)
    endif()
    add_compile_options(${_nv_sanitize_flags})
    add_link_options(${_nv_sanitize_flags})
endif()

# libFuzzer comes with clang; the fuzz targets are built only in clang's address tree. The code they
# reach is compiled with libFuzzer's coverage counters, so that the fuzzer sees the paths it opens:
# tests/fuzz/CMakeLists.txt gives them to the targets and to the libraries they link, and to nothing
# else, as they cost every unit they are compiled into.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NV_SANITIZE MATCHES "address")
    set(NV_FUZZ ON)
else()
    set(NV_FUZZ OFF)
endif()
