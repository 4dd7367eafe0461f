# Runs the settings types through nvwire (-DNVWIRE=... -DDATA=<tests/data/settings>).
set(_failures "")

function(nvwire_run type context input expected)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/nvwire-settings-in.json "${input}")
    execute_process(COMMAND ${NVWIRE} ${type} --context ${context}
                    INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/nvwire-settings-in.json
                    OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
    string(REGEX REPLACE "\n$" "" _out "${_out}")
    if(NOT _rc STREQUAL "0")
        set(_failures "${_failures}\n${type} (${context}): exit ${_rc}: ${_err}" PARENT_SCOPE)
    elseif(NOT _out MATCHES "${expected}")
        set(_failures "${_failures}\n${type} (${context}): unexpected output ${_out}" PARENT_SCOPE)
    endif()
endfunction()

file(READ ${DATA}/horoscope-settings-defaults.json _golden)
execute_process(COMMAND ${NVWIRE} HoroscopeSettings --context core
                INPUT_FILE ${DATA}/horoscope-settings-defaults.json OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
if(NOT _rc STREQUAL "0" OR NOT _out STREQUAL "${_golden}\n")
    set(_failures "${_failures}\nHoroscopeSettings (core): the defaults file does not come back unchanged")
endif()

nvwire_run(HoroscopeSettings wire "{}" "^{\"calculation\":{\"dasaYearLength\":365.2425,")
foreach(_type CalculationSettings AyanamsaSettings DisplayChartSettings ColorFontSettings LocationTimeSettings
              PrintExportSettings PlanetPrintNameSettings DivisionalPrintSlotSettings ProfileTextSettings)
    nvwire_run(${_type} core "{}" "^{\n  \"[A-Z]")
    nvwire_run(${_type} wire "{}" "^{\"[a-z]")
endforeach()
nvwire_run(PlanetPrintNameSettingsList core "[{\"PlanetIndex\":3}]" "\"PlanetIndex\": 3")
nvwire_run(DivisionalPrintSlotSettingsList wire "[{\"ChartSelectionValue\":100}]" "\"chartSelectionValue\":100")
nvwire_run(NatalChartDivisionOption wire "{\"division\":9}" "^{\"name\":null,\"division\":9,\"variant\":1,\"kind\":0}$")
nvwire_run(NatalChartDivisionKind wire "1" "^1$")

if(_failures)
    message(FATAL_ERROR "nvwire settings types:${_failures}")
endif()
