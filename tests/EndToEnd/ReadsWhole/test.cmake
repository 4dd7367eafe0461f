# Runs against the stand-in server that the ctest fixture "devserver" starts; its address and key are
# found in NV_DEVSERVER_DIR. The test is added after this file is read, hence the deferred calls.
cmake_language(DEFER CALL set_property TEST EndToEnd/ReadsWhole APPEND PROPERTY FIXTURES_REQUIRED devserver)
# Two screens, one of each size the check reads at, side by side: the windows it opens fit the screen
# they open on.
cmake_language(DEFER CALL set_property TEST EndToEnd/ReadsWhole APPEND PROPERTY ENVIRONMENT
               "NV_DEVSERVER_DIR=${NV_DEVSERVER_DIR}"
               "QT_QPA_PLATFORM=offscreen:configfile=${NV_TESTS_ROOT}/EndToEnd/ReadsWhole/screens.json")
# On by default: every screen reads whole. Off only to save its few minutes in a quick local run.
option(NV_CHECK_READS_WHOLE "Run the cut-text check of every screen" ON)
if(NOT NV_CHECK_READS_WHOLE)
    cmake_language(DEFER CALL set_property TEST EndToEnd/ReadsWhole PROPERTY DISABLED TRUE)
endif()
