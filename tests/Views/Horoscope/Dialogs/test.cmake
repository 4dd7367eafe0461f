# The tests' usual screen first, so every window opens there as elsewhere, and a smaller one beside it: a
# form dialog fits the screen its parent stands on.
cmake_language(DEFER CALL set_property TEST Views/Horoscope/Dialogs APPEND PROPERTY ENVIRONMENT
               "QT_QPA_PLATFORM=offscreen:configfile=${NV_TESTS_ROOT}/Views/Horoscope/Dialogs/screens.json")
