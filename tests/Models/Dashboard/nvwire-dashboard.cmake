# Runs the golden layout through nvwire in the files' context (-DNVWIRE=... -DGOLDEN=<file>).
file(READ ${GOLDEN} _golden)
execute_process(COMMAND ${NVWIRE} DashboardLayoutSettings --context nv
                INPUT_FILE ${GOLDEN} OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
if(NOT _rc STREQUAL "0" OR NOT _out STREQUAL "${_golden}\n")
    message(FATAL_ERROR "DashboardLayoutSettings (nv): the golden layout does not come back unchanged: ${_err}")
endif()
