#pragma once

#include "Core/Serialization/CalcWire.h"

#include <QString>

namespace nv {

/// The text form of a record: "Type { Name = value, ... }" from its wire table. Texts print bare, a
/// null member prints as nothing, flags as True or False, numbers and nested values in their wire form.
class RecordText {
public:
    template <class T>
    requires json::InContext<T, CalcWireJsonContext>
    static QString of(const T& value, QLatin1StringView typeName) {
        return format(json::recordTable<T>(), &value, typeName);
    }

private:
    static QString format(const json::detail::RecordTable& table, const void* object,
                          QLatin1StringView typeName);
};

} // namespace nv
