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

void describeJson(JsonTable<AccountInfo>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
