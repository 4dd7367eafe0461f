#pragma once

#include "Core/Serialization/JsonTable.h"

#include <QByteArray>
#include <QByteArrayView>

namespace nv {

namespace json::detail {
// The reading and writing of a whole text, defined once for every type: the templates below only pass
// the type's codec, so a unit that encodes or decodes many types does not compile this again for each.
QByteArray encodeText(const Codec& codec, const void* value, const Options& options);
void decodeText(const Codec& codec, void* value, QByteArrayView utf8, const Options& options,
                qsizetype largestArray);
} // namespace json::detail

/// What the three codec contexts share: encode a value to UTF-8 text, decode text to a value, and the
/// codec entry of a type. Each context supplies its frozen options(); a type outside the context
/// does not compile. decode<std::optional<T>> reads the text "null" as none.
template <class Context> class JsonContext {
public:
    template <class T>
    requires json::InContext<T, Context>
    static QByteArray encode(const T& value) {
        return json::detail::encodeText(json::codecOf<T>, &value, Context::options());
    }

    /// Throws JsonError; nothing is returned unless the whole text was read. With `largestArray` of
    /// zero or more, an array of more elements anywhere in the text fails as soon as it is reached.
    template <class T>
    requires json::InContext<T, Context>
    static T decode(QByteArrayView utf8, qsizetype largestArray = -1) {
        T value = makeDefault<T>();
        json::detail::decodeText(json::codecOf<T>, &value, utf8, Context::options(), largestArray);
        return value;
    }

    template <class T>
    requires json::InContext<T, Context>
    static const json::Codec& info() { return json::codecOf<T>; }

private:
    // Kept out of line: g++ 12 inlines a default list initialiser such as `QList<double> x = {0.78, 1.4}`
    // here and then warns, wrongly, that the list's backing array may be used uninitialised.
    template <class T> [[gnu::noinline]] static T makeDefault() { return T{}; }
};

} // namespace nv
