/*
 * Registers the sample types with nvwire, the enum as a plain value and the three structs as
 * optionals.
 */
#include "SampleRecords.h"
#include "WireTypeRegistry.h"

NVWIRE_TYPE("SampleGridMode", nv::nvwire::SampleGridMode)
NVWIRE_TYPE("SamplePosition", std::optional<nv::nvwire::SamplePosition>)
NVWIRE_TYPE("SampleChart", std::optional<nv::nvwire::SampleChart>)
NVWIRE_TYPE("SampleSettings", std::optional<nv::nvwire::SampleSettings>)
