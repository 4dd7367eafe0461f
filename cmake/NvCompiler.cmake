# ccache keeps its cache in the user's cache folder, so a fresh clone on the same machine
# (as CI makes) reuses what an earlier build compiled.
find_program(NV_CCACHE ccache)
if(NV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    if(DEFINED ENV{XDG_CACHE_HOME} AND IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
        set(_nv_cache_root "$ENV{XDG_CACHE_HOME}")
    else()
        set(_nv_cache_root "$ENV{HOME}/.cache")
    endif()
    # Precompiled headers and __DATE__ would defeat ccache without this sloppiness.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env
        "CCACHE_DIR=${_nv_cache_root}/ccache"
        "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}"
        "CCACHE_NOHASHDIR=1"
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        ${NV_CCACHE})
endif()

# Warnings are errors for our own code only: they are set per target, never globally.
set(NV_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)

# Every test program links the whole widget library; lld does that in a fraction of ld's time.
find_program(NV_LLD ld.lld)
if(NV_LLD)
    add_link_options(-fuse-ld=lld)
endif()
