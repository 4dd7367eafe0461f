#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// The signed-in account, as the server describes it.
struct AccountInfo {
    std::optional<QString> email;
    std::optional<QString> displayName;
    bool isAdmin{};
    bool operator==(const AccountInfo&) const = default;
    QString toString() const;
};

inline void describeJson(JsonTable<AccountInfo>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Email", &AccountInfo::email);
    t.member("DisplayName", &AccountInfo::displayName);
    t.member("IsAdmin", &AccountInfo::isAdmin);
}

inline QString AccountInfo::toString() const {
    return RecordText::of(*this, QLatin1StringView("AccountInfo"));
}

} // namespace nv
