#pragma once

#include "Core/Serialization/JsonTable.h"

#include <QByteArray>
#include <QByteArrayView>

namespace nv {

/// What the three codec contexts share: encode a value to UTF-8 text, decode text to a value, and the
/// codec entry of a type. Each context supplies its frozen options(); a type outside the context
/// does not compile. decode<std::optional<T>> reads the text "null" as none.
template <class Context> class JsonContext {
public:
    template <class T>
    requires json::InContext<T, Context>
    static QByteArray encode(const T& value) {
        const json::Options& o = Context::options();
        JsonWriter writer(o.indented, o.maxDepth);
        json::CodecFor<T>::write(value, writer, o);
        return writer.takeBytes();
    }

    /// Throws JsonError; nothing is returned unless the whole text was read. With `largestArray` of
    /// zero or more, an array of more elements anywhere in the text fails as soon as it is reached.
    template <class T>
    requires json::InContext<T, Context>
    static T decode(QByteArrayView utf8, qsizetype largestArray = -1) {
        const json::Options& o = Context::options();
        if (o.skipByteOrderMark && utf8.startsWith("\xEF\xBB\xBF"))
            utf8 = utf8.sliced(3);
        JsonReader reader(utf8, o.maxDepth);
        reader.setLargestArray(largestArray);
        T value = makeDefault<T>();
        json::CodecFor<T>::read(reader, value, o);
        reader.finish();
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
