#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The signed-in account, as the server describes it.
struct AccountInfo {
    std::optional<QString> email;
    std::optional<QString> displayName;
    bool isAdmin{};
    bool operator==(const AccountInfo&) const = default;
};

inline void describeJson(JsonTable<AccountInfo>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Email", &AccountInfo::email);
    t.member("DisplayName", &AccountInfo::displayName);
    t.member("IsAdmin", &AccountInfo::isAdmin);
}

} // namespace nv
