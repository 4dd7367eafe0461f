#pragma once

// The value codecs: how each C++ type of a record member is written and read. Records and
// enumerations get theirs from their tables (JsonTable.h); this header covers the scalars and the
// container shapes, each composed from the codec of its element type.

#include "Core/Collections/IntSet.h"
#include "Core/Collections/OrderedMap.h"
#include "Core/Serialization/JsonError.h"
#include "Core/Serialization/JsonOptions.h"
#include "Core/Serialization/JsonReader.h"
#include "Core/Serialization/JsonWriter.h"
#include "Core/Time/DateTime.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace nv::json {

/// The type-erased codec of one C++ type, shared by every member of that type.
struct Codec {
    void (*write)(const void* value, JsonWriter& writer, const Options& options);
    void (*read)(JsonReader& reader, void* out, const Options& options);
    /// Whether a value counts as null (left out of files); null for types that are never null.
    bool (*isNull)(const void* value);
};

/// CodecFor<T> says how T is written and read, and in which contexts (ContextBit) it may be used.
/// Types without a specialisation belong to no context, so asking a context for them fails to compile.
template <class T> struct CodecFor { static constexpr unsigned contexts = 0; };

template <class T> inline constexpr unsigned contextsOf = CodecFor<T>::contexts;

template <class T>
inline constexpr Codec codecOf = {
    [](const void* v, JsonWriter& w, const Options& o) {
        CodecFor<T>::write(*static_cast<const T*>(v), w, o);
    },
    [](JsonReader& r, void* out, const Options& o) { CodecFor<T>::read(r, *static_cast<T*>(out), o); },
    [] {
        if constexpr (requires(const T& v) { CodecFor<T>::isNull(v); })
            return +[](const void* v) { return CodecFor<T>::isNull(*static_cast<const T*>(v)); };
        else
            return static_cast<bool (*)(const void*)>(nullptr);
    }(),
};

namespace detail {
/// Adds a member or index to the path of an error thrown while writing.
[[noreturn]] void rethrowWithPath(const JsonError& error, QStringView memberName, qsizetype index = -1);
void writeDouble(double value, JsonWriter& writer, const Options& options);
DateTime readDateTime(JsonReader& reader);
void writeDateTime(const DateTime& value, JsonWriter& writer);
QUuid readUuid(JsonReader& reader);

template <class L, class Write> void writeElements(const L& list, JsonWriter& w, Write&& write) {
    w.beginArray();
    qsizetype index = 0;
    try {
        for (const auto& element : list) {
            write(element);
            ++index;
        }
    } catch (const JsonError& e) {
        rethrowWithPath(e, {}, index);
    }
    w.endArray();
}
} // namespace detail

// ---- scalars ---------------------------------------------------------------------------------------

template <> struct CodecFor<bool> {
    static constexpr unsigned contexts = AllContextBits;
    static void write(bool v, JsonWriter& w, const Options&) { w.writeBool(v); }
    static void read(JsonReader& r, bool& out, const Options&) { out = r.readBool(); }
};

template <> struct CodecFor<int> {
    static constexpr unsigned contexts = AllContextBits;
    static void write(int v, JsonWriter& w, const Options&) { w.writeInt(v); }
    static void read(JsonReader& r, int& out, const Options&) {
        out = int(r.readInteger(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
};

template <class T>
requires(std::is_same_v<T, long> || std::is_same_v<T, long long>) struct CodecFor<T> {
    static_assert(sizeof(T) == 8);
    static constexpr unsigned contexts = AllContextBits;
    static void write(T v, JsonWriter& w, const Options&) { w.writeInt(std::int64_t(v)); }
    static void read(JsonReader& r, T& out, const Options&) {
        out = T(r.readInteger(std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::max()));
    }
};

template <> struct CodecFor<double> {
    static constexpr unsigned contexts = AllContextBits;
    static void write(double v, JsonWriter& w, const Options& o) { detail::writeDouble(v, w, o); }
    static void read(JsonReader& r, double& out, const Options& o) {
        out = r.readDouble(o.namedFloatingLiterals);
    }
};

/// A plain QString is for text where null and empty mean the same: it is always written as a string
/// and reads JSON null as empty. Use std::optional<QString> where null differs from "".
template <> struct CodecFor<QString> {
    static constexpr unsigned contexts = AllContextBits;
    static void write(const QString& v, JsonWriter& w, const Options&) { w.writeString(v); }
    static void read(JsonReader& r, QString& out, const Options&) {
        if (r.readNull())
            out = QString();
        else
            out = r.readString();
    }
};

template <> struct CodecFor<DateTime> {
    static constexpr unsigned contexts = AllContextBits;
    static void write(const DateTime& v, JsonWriter& w, const Options&) { detail::writeDateTime(v, w); }
    static void read(JsonReader& r, DateTime& out, const Options&) { out = detail::readDateTime(r); }
};

/// A 128-bit identifier: 36 characters, lower-case hexadecimal in groups of 8-4-4-4-12 joined by
/// hyphens; either case is read, braces or missing hyphens are not.
template <> struct CodecFor<QUuid> {
    static constexpr unsigned contexts = AllContextBits;
    static void write(const QUuid& v, JsonWriter& w, const Options&) {
        w.writeAsciiString(v.toByteArray(QUuid::WithoutBraces).toStdString());
    }
    static void read(JsonReader& r, QUuid& out, const Options&) { out = detail::readUuid(r); }
};

// ---- nullable wrappers -----------------------------------------------------------------------------

template <class T> struct CodecFor<std::optional<T>> {
    static constexpr unsigned contexts = contextsOf<T>;
    static bool isNull(const std::optional<T>& v) { return !v.has_value(); }
    static void write(const std::optional<T>& v, JsonWriter& w, const Options& o) {
        if (v)
            CodecFor<T>::write(*v, w, o);
        else
            w.writeNull();
    }
    static void read(JsonReader& r, std::optional<T>& out, const Options& o) {
        if (r.readNull()) {
            out.reset();
            return;
        }
        out.emplace();
        CodecFor<T>::read(r, *out, o);
    }
};

/// Large shared trees (std::shared_ptr<const T>): null is null; a read builds a new object.
template <class T> struct CodecFor<std::shared_ptr<T>> {
    using Value = std::remove_const_t<T>;
    static constexpr unsigned contexts = contextsOf<Value>;
    static bool isNull(const std::shared_ptr<T>& v) { return !v; }
    static void write(const std::shared_ptr<T>& v, JsonWriter& w, const Options& o) {
        if (v)
            CodecFor<Value>::write(*v, w, o);
        else
            w.writeNull();
    }
    static void read(JsonReader& r, std::shared_ptr<T>& out, const Options& o) {
        if (r.readNull()) {
            out.reset();
            return;
        }
        auto value = std::make_shared<Value>();
        CodecFor<Value>::read(r, *value, o);
        out = std::move(value);
    }
};

// ---- lists -----------------------------------------------------------------------------------------

/// Lists are JSON arrays in list order. A read replaces the list whole; JSON null reads as an empty
/// list (declare std::optional<QList<T>> where a null list differs from an empty one).
template <class L, class T> struct ListCodec {
    static constexpr unsigned contexts = contextsOf<T>;
    static void write(const L& v, JsonWriter& w, const Options& o) {
        detail::writeElements(v, w, [&](const T& e) { CodecFor<T>::write(e, w, o); });
    }
    static void read(JsonReader& r, L& out, const Options& o) {
        out = L();
        if (r.readNull())
            return;
        r.readArray([&] {
            // Read into a local first: growing the list around a default element makes g++ 12 see
            // the disengaged optionals of large records as read uninitialised.
            T element{};
            CodecFor<T>::read(r, element, o);
            out.push_back(std::move(element));
        });
    }
};

template <class T> struct CodecFor<QList<T>> : ListCodec<QList<T>, T> {};
template <class T> struct CodecFor<std::vector<T>> : ListCodec<std::vector<T>, T> {};

/// The integer set of the muhurtha options: a JSON array of 32-bit integers; duplicates collapse.
template <> struct CodecFor<IntSet> {
    static constexpr unsigned contexts = AllContextBits;
    static void write(const IntSet& v, JsonWriter& w, const Options&) {
        w.beginArray();
        for (int value : v)
            w.writeInt(value);
        w.endArray();
    }
    static void read(JsonReader& r, IntSet& out, const Options&) {
        if (r.type() != JsonReader::Type::Array)
            r.fail(QStringLiteral("Expected an array of integers."));
        out = IntSet();
        r.readArray([&] {
            out.insert(int(r.readInteger(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
        });
    }
};

// ---- dictionaries ----------------------------------------------------------------------------------

/// How a dictionary key becomes member-name text and back. Strings stay as they are; integers are
/// decimal text; enumerations use their member names (JsonTable.h).
template <class K> struct KeyCodec;

namespace detail {
int parseIntKey(JsonReader& reader, std::string_view key);
} // namespace detail

template <> struct KeyCodec<QString> {
    static constexpr unsigned contexts = AllContextBits;
    static void writeName(const QString& key, JsonWriter& w) { w.writeName(key); }
    static QString parse(JsonReader&, std::string_view key) {
        return QString::fromUtf8(key.data(), qsizetype(key.size()));
    }
};

template <> struct KeyCodec<int> {
    static constexpr unsigned contexts = AllContextBits;
    static void writeName(int key, JsonWriter& w) { w.writeName(QString::number(key)); }
    static int parse(JsonReader& r, std::string_view key) { return detail::parseIntKey(r, key); }
};

/// Dictionaries are JSON objects in the map's own (insertion) order. A read replaces the map whole;
/// a key given twice keeps the later value. JSON null reads as an empty map.
template <class K, class V>
requires requires {
    KeyCodec<K>::contexts;
}
struct CodecFor<OrderedMap<K, V>> {
    static constexpr unsigned contexts = KeyCodec<K>::contexts & contextsOf<V>;
    static void write(const OrderedMap<K, V>& v, JsonWriter& w, const Options& o) {
        w.beginObject();
        for (const auto& [key, value] : v) {
            KeyCodec<K>::writeName(key, w);
            try {
                CodecFor<V>::write(value, w, o);
            } catch (const JsonError& e) {
                detail::rethrowWithPath(e, keyText(key));
            }
        }
        w.endObject();
    }
    static void read(JsonReader& r, OrderedMap<K, V>& out, const Options& o) {
        out = OrderedMap<K, V>();
        if (r.readNull())
            return;
        r.readObject([&](std::string_view name) {
            K key = KeyCodec<K>::parse(r, name);
            V value{};
            CodecFor<V>::read(r, value, o);
            out.insertOrAssign(key, std::move(value));
        });
    }

private:
    static QString keyText(const K& key) {
        JsonWriter w(false);
        KeyCodec<K>::writeName(key, w);
        QString text = QString::fromStdString(w.text());
        return text.mid(1, text.size() - 3);
    }
};

// ---- leaf types -------------------------------------------------------------------------------------

/// The codecs of the named types a member type is built of, with its nullable wrappers, lists and
/// dictionaries peeled off (a dictionary gives its key and its value): what the wire catalogue checks
/// for closure.
template <class T> struct LeafCodecs {
    static void collect(std::vector<const Codec*>& out) { out.push_back(&codecOf<T>); }
};
template <class T> struct LeafCodecs<std::optional<T>> : LeafCodecs<T> {};
template <class T> struct LeafCodecs<std::shared_ptr<T>> : LeafCodecs<std::remove_const_t<T>> {};
template <class T> struct LeafCodecs<QList<T>> : LeafCodecs<T> {};
template <class T> struct LeafCodecs<std::vector<T>> : LeafCodecs<T> {};
template <class K, class V> struct LeafCodecs<OrderedMap<K, V>> {
    static void collect(std::vector<const Codec*>& out) {
        LeafCodecs<K>::collect(out);
        LeafCodecs<V>::collect(out);
    }
};

} // namespace nv::json
