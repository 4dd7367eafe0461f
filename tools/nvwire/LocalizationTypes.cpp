/*
 * Registers the interface preferences with nvwire as an optional value.
 */
#include "WireTypeRegistry.h"

#include "Services/Localization/UiPreferences.h"

NVWIRE_TYPE("UiPreferences", std::optional<nv::UiPreferences>)
