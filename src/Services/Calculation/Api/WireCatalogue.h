#pragma once

#include "Core/Serialization/CalcWire.h"

#include <QStringList>

#include <vector>

namespace nv {

/// How a catalogue type is built when read: a record whole, a settings class from its defaults then
/// member by member, a value record that is never null, or an enumeration as its integer.
enum class WireTypeKind { Record, ValueRecord, Class, Enumeration };

struct WireCatalogueEntry {
    QString name;
    WireTypeKind kind = WireTypeKind::Record;
    const json::Codec* codec = nullptr;
    const json::detail::RecordTable* table = nullptr; // none for enumerations
};

/// The closed list of named types that travel on the wire (requests, answers, account messages and
/// the account file). Every member type of a listed type is itself listed or a scalar.
class WireCatalogue {
public:
    static const std::vector<WireCatalogueEntry>& entries();

    /// The codecs of the scalars a member may hold besides the listed types.
    static const std::vector<const json::Codec*>& scalarCodecs();

    /// What breaks the closure of `entries`: a name or a type listed twice, an enumeration listed as
    /// another kind or the reverse, and every member whose type (or element, key or value type) is
    /// neither listed nor a scalar, as "Type.Member".
    static QStringList closureFaults(const std::vector<WireCatalogueEntry>& entries);

    template <class T> static WireCatalogueEntry entry(const char* name, WireTypeKind kind) {
        static_assert(json::InContext<T, CalcWireJsonContext>, "a catalogue type must have a wire table");
        WireCatalogueEntry e{QString::fromLatin1(name), kind, &json::codecOf<T>, nullptr};
        if constexpr (!std::is_enum_v<T>)
            e.table = &json::recordTable<T>();
        return e;
    }
};

} // namespace nv
