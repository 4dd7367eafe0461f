#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv::devserver {

/// The answer of "info": whether the server keeps accounts and whether calculations need a Bearer
/// authorization. The program reads it member by member, so it has no record of its own.
struct ServerInfo {
    bool accounts{};
    bool authRequired{};
    bool operator==(const ServerInfo&) const = default;
};

void describeJson(JsonTable<ServerInfo>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv::devserver
