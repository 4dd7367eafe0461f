# Helpers that keep adding a source file, a test or a benchmark free of edits to shared lists.

function(nv_set_warnings target)
    target_compile_options(${target} PRIVATE ${NV_WARNINGS})
endfunction()

# Test code runs once per test run and is timed nowhere (the benchmarks in bench/ are): in the Release
# tree it is compiled at -O1, which spends far less time optimizing than -O3. What the tests exercise,
# the libraries and programs, keeps the tree's own level. The test support libraries share it, as the
# test programs reuse their precompiled headers.
function(nv_optimize_as_test target)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
endfunction()

# One test executable per folder under tests/: every .cpp in it (not below it) is compiled into
# one program whose main runs each registered test class. The folder path names the test.
function(nv_add_test_folder dir)
    file(GLOB _sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    if(NOT _sources)
        return()
    endif()
    file(RELATIVE_PATH _rel ${NV_TESTS_ROOT} ${dir})
    string(REPLACE "/" "_" _name "${_rel}")
    set(_target tst_${_name})
    add_executable(${_target} ${_sources})
    # A folder may be linked against another support library (NV_TEST_SUPPORT), e.g. the widget one in a
    # tree built without the widgets.
    if(NOT NV_TEST_SUPPORT)
        set(NV_TEST_SUPPORT nv_testsupport)
    endif()
    target_link_libraries(${_target} PRIVATE ${NV_TEST_SUPPORT})
    if(EXISTS ${dir}/test.cmake)
        include(${dir}/test.cmake)
    endif()
    nv_set_warnings(${_target})
    nv_optimize_as_test(${_target})
    target_precompile_headers(${_target} REUSE_FROM ${NV_TEST_SUPPORT})
    # A listed folder's units (NV_UNITY_TESTS) are compiled as one: each unit alone pays some 2
    # CPU-seconds of headers and precompiled header load before its own code. A file that clashes with
    # another when joined (same-named file-level helpers) is listed in NV_NO_UNITY_TEST_FILES and compiled
    # on its own. Only with g++ so far: the clang (sanitizer) tree has not been built joined yet.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND _rel IN_LIST NV_UNITY_TESTS)
        set_target_properties(${_target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
        # g++ takes every file but the first for a header and warns of a class that uses one of the
        # file's own (anonymous namespace) types, which in a test's own file is what is meant.
        target_compile_options(${_target} PRIVATE -Wno-subobject-linkage)
        foreach(_file ${NV_NO_UNITY_TEST_FILES})
            if(EXISTS ${NV_TESTS_ROOT}/${_file} AND _file MATCHES "^${_rel}/[^/]+$")
                set_source_files_properties(${NV_TESTS_ROOT}/${_file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
    endif()
    # moc's own unit is empty here (each test includes its .moc), and loading the precompiled headers
    # would be all its cost: some 3 CPU-seconds for each program.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${_target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    add_test(NAME ${_rel} COMMAND ${_target})
    # A screen with room for the main window's first-run size (the offscreen default is 800 wide).
    set_tests_properties(${_rel} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${NV_TESTS_ROOT}/support/offscreen-screen.json;NV_TEST_DATA=${NV_TESTS_ROOT}/data;NV_SOURCE_DIR=${CMAKE_SOURCE_DIR};NV_BINARY_DIR=${CMAKE_BINARY_DIR}"
        TIMEOUT 300)
endfunction()

# A program that includes from tests/ (a tool or a benchmark borrowing the tests' fakes) links their
# compiled half, nv_testfakes, so that what a fake defines once in a .cpp is found. Called once the
# whole tree is declared, it walks every folder's programs.
function(nv_link_test_fakes dir)
    nv_tree_targets(${dir} _targets)
    foreach(_t ${_targets})
        get_target_property(_type ${_t} TYPE)
        get_target_property(_includes ${_t} INCLUDE_DIRECTORIES)
        if(NOT _type STREQUAL "EXECUTABLE" OR NOT _includes)
            continue()
        endif()
        foreach(_include ${_includes})
            string(FIND "${_include}/" "${CMAKE_SOURCE_DIR}/tests/" _at)
            if(_at EQUAL 0)
                target_link_libraries(${_t} PRIVATE nv_testfakes)
                break()
            endif()
        endforeach()
    endforeach()
endfunction()

# Every target declared in dir and in the folders below it.
function(nv_tree_targets dir out)
    get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(_d ${_subdirs})
        nv_tree_targets(${_d} _below)
        list(APPEND _targets ${_below})
    endforeach()
    set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# A library's units are compiled in batches, each of at most NV_UNITY_BATCH files of one folder (a
# folder of fewer than three joins its parent's): each unit alone pays its headers again, and most of a
# small unit's time is its headers. A change recompiles its batch, not the library. Only with g++, as
# for the tests. A file whose file-level helpers clash with a neighbour's is listed, relative to root, in
# NV_NO_UNITY_SOURCE_FILES and compiled on its own.
set(NV_UNITY_BATCH 8)
function(nv_unity_by_folder target root)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    foreach(_file ${NV_NO_UNITY_SOURCE_FILES})
        set_source_files_properties(${root}/${_file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
    get_target_property(_sources ${target} SOURCES)
    list(FILTER _sources INCLUDE REGEX "\\.cpp$")
    list(SORT _sources)
    set(_joined)
    set(_dirs)
    foreach(_s ${_sources})
        get_source_file_property(_skip ${_s} SKIP_UNITY_BUILD_INCLUSION)
        if(NOT _skip)
            list(APPEND _joined ${_s})
            get_filename_component(_d ${_s} DIRECTORY)
            list(APPEND _dirs ${_d})
        endif()
    endforeach()
    set(_keys)
    foreach(_s ${_joined})
        get_filename_component(_d ${_s} DIRECTORY)
        set(_n ${_dirs})
        list(FILTER _n INCLUDE REGEX "^${_d}$")
        list(LENGTH _n _count)
        if(_count LESS 3 AND NOT _d STREQUAL root)
            get_filename_component(_parent ${_d} DIRECTORY)
            if(NOT _parent STREQUAL root)
                set(_d ${_parent})
            endif()
        endif()
        file(RELATIVE_PATH _key ${root} ${_d})
        if(NOT _key)
            set(_key ${target})
        endif()
        string(MAKE_C_IDENTIFIER "${_key}" _key)
        list(APPEND _keys ${_key})
        if(NOT DEFINED _size_${_key})
            set(_size_${_key} 0)
        endif()
        # Batches are filled in path order, so a batch keeps neighbouring files together.
        math(EXPR _batch "${_size_${_key}} / ${NV_UNITY_BATCH}")
        math(EXPR _size_${_key} "${_size_${_key}} + 1")
        set_source_files_properties(${_s} PROPERTIES UNITY_GROUP "${_key}_${_batch}")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # g++ takes every file but the first of a batch for a header and warns of a class that uses one of
    # the file's own (anonymous namespace) types.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# Every program and library runs moc through nv-moc (see cmake/nv-moc.in), which hands moc only the
# project's and Qt's include folders: what moc writes is the same, in less than half its time. Called once
# the whole tree is declared, it walks every folder's targets.
function(nv_use_own_moc dir)
    get_target_property(NV_QT_MOC Qt6::moc LOCATION)
    get_target_property(_qt_folders Qt6::Platform INTERFACE_INCLUDE_DIRECTORIES)
    set(NV_MOC_QT_FOLDERS)
    foreach(_f ${_qt_folders})
        string(APPEND NV_MOC_QT_FOLDERS " \"${_f}\"")
    endforeach()
    configure_file(${CMAKE_SOURCE_DIR}/cmake/nv-moc.in ${CMAKE_BINARY_DIR}/nv-moc @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
    nv_tree_targets(${dir} _targets)
    foreach(_t ${_targets})
        get_target_property(_automoc ${_t} AUTOMOC)
        if(_automoc)
            set_target_properties(${_t} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/nv-moc)
        endif()
    endforeach()
endfunction()
