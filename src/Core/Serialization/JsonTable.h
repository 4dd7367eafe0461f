#pragma once

/// JSON codec tables: how a record, a settings class or an enumeration is described once to the codecs.
///
/// Every type is described by one function `describeJson`, declared right after the type in its own
/// header and namespace (it is found by argument-dependent lookup) and defined in its folder's
/// `<Folder>JsonTables.cpp` (Models/Chart/ChartJsonTables.cpp). Keep the definition out of the header:
/// there, every file that includes the type, or a type that holds it, would instantiate and compile the
/// codecs of the whole record tree once more. Its second parameter, `JsonIn<...>`,
/// names the codec contexts the type belongs to: `CalcWireJsonContext` (the wire, reached through
/// `CalcWire`), `NvJsonContext` (UI preferences, window state, dashboard layouts) and `CoreJsonContext`
/// (the settings file). Asking a context for a type it does not hold, or putting into a record a member
/// whose type is not in all of the record's contexts, does not compile.
///
/// Names are given as designed (PascalCase, "UseMidKP"): the wire writes them with the first letter
/// lowered ("useMidKP") and matches them ignoring case on read; the files use them as given, exactly.
/// Members are written in the order they are listed. Defaults come from the struct's member
/// initialisers: a read starts from a default-constructed object and sets the members present, so an
/// absent member keeps its default, a member present replaces it whole (a list is replaced, not
/// merged), and the caller sees the object only when the whole text has been read. That gives both
/// the record rule (built whole, absent members take their declared defaults) and the settings-class
/// rule (defaults, then member by member): records and classes are described the same way.
///
/// Nullness comes from the member's C++ type: `std::optional<T>` and `std::shared_ptr<const T>` are
/// null on the wire ("null") and left out of files when empty; JSON null read into them empties them.
/// Plain `QString`, lists and maps are never null (they read JSON null as empty); plain numbers, bools,
/// DateTime, enumerations and records by value refuse null.
///
/// \code
/// // A wire record: the struct and the declaration in Models/Chart/PlanetPositionDto.h, the definition
/// // in Models/Chart/ChartJsonTables.cpp (as for every example below).
/// struct PlanetPositionDto
/// {
///     QString code;
///     double longitude = 0;
///     std::optional<double> speed;    // written as null when empty
///     bool isRetrograde = false;      // taken when the member is missing from the text
///     bool operator==(const PlanetPositionDto&) const = default;
/// };
/// void describeJson(JsonTable<PlanetPositionDto>& t, JsonIn<CalcWireJsonContext>);   // the header
///
/// void describeJson(JsonTable<PlanetPositionDto>& t, JsonIn<CalcWireJsonContext>)    // the .cpp
/// {
///     t.member("Code", &PlanetPositionDto::code);                 // "code" on the wire
///     t.member("Longitude", &PlanetPositionDto::longitude);
///     t.member("Speed", &PlanetPositionDto::speed);
///     t.member("IsRetrograde", &PlanetPositionDto::isRetrograde);
/// }
///
/// // An enumeration: written as its integer; the names serve as dictionary keys.
/// enum class MainGridMode { AllBody = 0, BasicBody = 1, SpecialLagna = 2 };
/// void describeJson(JsonEnumTable<MainGridMode>& t, JsonIn<CalcWireJsonContext>)
/// {
///     t.value("AllBody", MainGridMode::AllBody);
///     t.value("BasicBody", MainGridMode::BasicBody);
///     t.value("SpecialLagna", MainGridMode::SpecialLagna);
/// }
///
/// // A record with an ordered dictionary (keys: enum member names, ints as decimal text, or strings),
/// // a nullable nested record and a get-only member (written, skipped on read).
/// struct KpChartEntry
/// {
///     double longitude = 0;
///     OrderedMap<MainGridMode, QList<PlanetPositionDto>> grid;
///     std::optional<PlanetPositionDto> lord;
///     int sign() const { return int(longitude / 30) + 1; }
///     bool operator==(const KpChartEntry&) const = default;
/// };
/// void describeJson(JsonTable<KpChartEntry>& t, JsonIn<CalcWireJsonContext>)
/// {
///     t.member("Longitude", &KpChartEntry::longitude);
///     t.member("Grid", &KpChartEntry::grid);
///     t.member("Lord", &KpChartEntry::lord);
///     t.computed("Sign", &KpChartEntry::sign);
/// }
///
/// // A settings class in the settings file and on the wire. A member the format never carries is
/// // simply not listed (its name in the input is skipped like any unknown member). A computed member
/// // that is read back through a setter is a property.
/// struct LocationTimeSettings
/// {
///     QString placeName = QStringLiteral("Colombo");
///     int latitudeDirection = 0;
///     double latitudeDegrees = 6;
///     double tathKalaLatitude() const;
///     void setTathKalaLatitude(double value);
/// };
/// void describeJson(JsonTable<LocationTimeSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>)
/// {
///     t.member("PlaceName", &LocationTimeSettings::placeName);
///     t.property("TathKalaLatitude", &LocationTimeSettings::tathKalaLatitude,
///                &LocationTimeSettings::setTathKalaLatitude);
///     t.member("TathKalaLatitudeDirection", &LocationTimeSettings::latitudeDirection);
///     t.member("TathKalaLatitudeDegrees", &LocationTimeSettings::latitudeDegrees);
/// }
///
/// // Using it (see the context headers):
/// QByteArray body = CalcWire::encode(position);                       // compact wire text
/// auto chart = CalcWire::decode<PlanetPositionDto>(body);             // throws JsonError
/// QByteArray file = CoreJsonContext::encode(settings);                // indented file text
/// auto loaded = CoreJsonContext::decode<std::optional<LocationTimeSettings>>(file); // "null" -> none
///
/// // Registering with the nvwire developer tool: one line in tools/nvwire/<Area>Types.cpp
/// NVWIRE_TYPE("PlanetPositionDto", nv::PlanetPositionDto)
/// \endcode

#include "Core/Serialization/JsonValueCodec.h"

#include <QByteArray>

#include <functional>
#include <string_view>
#include <vector>

namespace nv {

class CalcWireJsonContext;
class NvJsonContext;
class CoreJsonContext;

namespace json::detail {

/// The tag a context passes to describeJson; AnyContext is used once, to build the table.
template <class C> struct ContextTag {};
struct AnyContext {};

template <class C> constexpr ContextBit contextBit() {
    if constexpr (std::is_same_v<C, CalcWireJsonContext>)
        return WireBit;
    else if constexpr (std::is_same_v<C, NvJsonContext>)
        return NvFilesBit;
    else
        return CoreFilesBit;
}

struct MemberEntry {
    enum class Kind { Field, Computed, Property };
    Kind kind = Kind::Field;
    QString declaredName;
    std::string fileName; // quoted and escaped, ready to write
    std::string wireName;
    std::size_t offset = 0;
    const Codec* codec = nullptr;                                                // fields
    std::function<void(const void*, JsonWriter&, const Options&)> writeAccessor; // computed, property
    std::function<bool(const void*)> isNullAccessor;
    std::function<void(void*, JsonReader&, const Options&)> readAccessor; // property
    void (*collectLeafCodecs)(std::vector<const Codec*>&) = nullptr;      // see LeafCodecs
};

struct RecordTable {
    std::vector<MemberEntry> members;
    void add(MemberEntry entry);
};

struct EnumTable {
    struct Entry {
        QByteArray name;
        std::string quotedName; // ready to write as a dictionary key
        int value;
    };
    std::vector<Entry> entries;
    void add(const char* name, int value);
    /// The member name of a value, or none for a value that names no member.
    const std::string* nameOf(int value) const;
    /// White space around the key is ignored; exact name first, then ignoring case, then an integer.
    int parseKey(JsonReader& reader, std::string_view key) const;
};

void writeRecord(const RecordTable& table, const void* object, JsonWriter& writer, const Options& options);
void readRecord(const RecordTable& table, void* object, JsonReader& reader, const Options& options);
/// "UseMidKP" -> "useMidKP", "KPNumber" -> "kpNumber": the camel-case rule of the wire.
QString camelCase(const QString& name);

} // namespace json::detail

/// Names the contexts of a type in its describeJson: JsonIn<CalcWireJsonContext, CoreJsonContext>.
template <class... Contexts> class JsonIn {
public:
    JsonIn(json::detail::AnyContext) {}
    template <class C>
    requires(std::is_same_v<C, Contexts> || ...) JsonIn(json::detail::ContextTag<C>) {}
};

template <class T> class JsonTable;
template <class E> class JsonEnumTable;

namespace json {

template <class T>
concept HasRecordTable = std::is_class_v<T> && requires(JsonTable<T>& t) {
    describeJson(t, detail::AnyContext{});
};
template <class E>
concept HasEnumTable = std::is_enum_v<E> && requires(JsonEnumTable<E>& t) {
    describeJson(t, detail::AnyContext{});
};

/// The contexts whose tag the type's describeJson accepts.
template <class Table> constexpr unsigned declaredContexts() {
    unsigned bits = 0;
    if constexpr (requires(Table & t) { describeJson(t, detail::ContextTag<CalcWireJsonContext>{}); })
        bits |= WireBit;
    if constexpr (requires(Table & t) { describeJson(t, detail::ContextTag<NvJsonContext>{}); })
        bits |= NvFilesBit;
    if constexpr (requires(Table & t) { describeJson(t, detail::ContextTag<CoreJsonContext>{}); })
        bits |= CoreFilesBit;
    return bits;
}

/// The table of T, built from its describeJson on first use (thread-safe) and kept for the process.
template <class T> const detail::RecordTable& recordTable() {
    static const detail::RecordTable table = [] {
        detail::RecordTable data;
        const T prototype{};
        JsonTable<T> builder(data, prototype);
        describeJson(builder, detail::AnyContext{});
        return data;
    }();
    return table;
}

template <class E> const detail::EnumTable& enumTable() {
    static const detail::EnumTable table = [] {
        detail::EnumTable data;
        JsonEnumTable<E> builder(data);
        describeJson(builder, detail::AnyContext{});
        return data;
    }();
    return table;
}

template <HasRecordTable T> struct CodecFor<T> {
    static constexpr unsigned contexts = declaredContexts<JsonTable<T>>();
    static void write(const T& v, JsonWriter& w, const Options& o) {
        detail::writeRecord(recordTable<T>(), &v, w, o);
    }
    static void read(JsonReader& r, T& out, const Options& o) {
        detail::readRecord(recordTable<T>(), &out, r, o);
    }
};

template <HasEnumTable E> struct CodecFor<E> {
    static_assert(sizeof(E) <= sizeof(int), "enumerations travel as 32-bit integers");
    static constexpr unsigned contexts = declaredContexts<JsonEnumTable<E>>();
    static void write(E v, JsonWriter& w, const Options&) { w.writeInt(static_cast<int>(v)); }
    static void read(JsonReader& r, E& out, const Options&) {
        // Any 32-bit integer, named or not.
        out = static_cast<E>(r.readInteger(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
};

template <HasEnumTable E> struct KeyCodec<E> {
    static constexpr unsigned contexts = CodecFor<E>::contexts;
    static void writeName(E key, JsonWriter& w) {
        if (const std::string* name = enumTable<E>().nameOf(static_cast<int>(key)))
            w.writeQuotedName(*name);
        else
            w.writeName(QString::number(static_cast<int>(key)));
    }
    static E parse(JsonReader& r, std::string_view key) {
        return static_cast<E>(enumTable<E>().parseKey(r, key));
    }
};

/// True when the context C may write and read T.
template <class T, class C>
concept InContext = (contextsOf<T> & detail::contextBit<C>()) != 0;

} // namespace json

/// The builder a record's or settings class's describeJson fills, one line per member.
template <class T> class JsonTable {
public:
    /// A stored member, written and read.
    template <class M> JsonTable& member(const char* name, M T::*field) {
        checkContexts<M>();
        json::detail::MemberEntry e;
        e.declaredName = QString::fromLatin1(name);
        e.offset = std::size_t(reinterpret_cast<const char*>(&(m_prototype.*field)) -
                               reinterpret_cast<const char*>(&m_prototype));
        e.codec = &json::codecOf<M>;
        e.collectLeafCodecs = &json::LeafCodecs<M>::collect;
        m_data.add(std::move(e));
        return *this;
    }

    /// A get-only member computed from the others: written, and skipped when read.
    template <class R> JsonTable& computed(const char* name, R (T::*getter)() const) {
        using V = std::remove_cvref_t<R>;
        checkContexts<V>();
        json::detail::MemberEntry e;
        e.kind = json::detail::MemberEntry::Kind::Computed;
        e.declaredName = QString::fromLatin1(name);
        e.collectLeafCodecs = &json::LeafCodecs<V>::collect;
        setWrite<V>(e, getter);
        m_data.add(std::move(e));
        return *this;
    }

    /// A computed member that is written through its getter and read through its setter.
    template <class R, class A>
    JsonTable& property(const char* name, R (T::*getter)() const, void (T::*setter)(A)) {
        using V = std::remove_cvref_t<R>;
        checkContexts<V>();
        json::detail::MemberEntry e;
        e.kind = json::detail::MemberEntry::Kind::Property;
        e.declaredName = QString::fromLatin1(name);
        e.collectLeafCodecs = &json::LeafCodecs<V>::collect;
        setWrite<V>(e, getter);
        e.readAccessor = [setter](void* object, JsonReader& r, const json::Options& o) {
            V value{};
            json::CodecFor<V>::read(r, value, o);
            (static_cast<T*>(object)->*setter)(std::move(value));
        };
        m_data.add(std::move(e));
        return *this;
    }

private:
    template <class> friend const json::detail::RecordTable& json::recordTable();
    JsonTable(json::detail::RecordTable& data, const T& prototype)
        : m_data(data)
        , m_prototype(prototype) {}

    template <class M> static constexpr void checkContexts() {
        constexpr unsigned own = json::declaredContexts<JsonTable<T>>();
        static_assert((json::contextsOf<M> & own) == own,
                      "a member's type must have a JSON table in every context of its record "
                      "(declare describeJson for it with the same JsonIn<...>)");
    }

    template <class V, class G> static void setWrite(json::detail::MemberEntry& e, G getter) {
        e.writeAccessor = [getter](const void* object, JsonWriter& w, const json::Options& o) {
            json::CodecFor<V>::write((static_cast<const T*>(object)->*getter)(), w, o);
        };
        if constexpr (requires(const V& v) { json::CodecFor<V>::isNull(v); })
            e.isNullAccessor = [getter](const void* object) {
                return json::CodecFor<V>::isNull((static_cast<const T*>(object)->*getter)());
            };
    }

    json::detail::RecordTable& m_data;
    const T& m_prototype;
};

/// The builder an enumeration's describeJson fills, one line per member.
template <class E> class JsonEnumTable {
public:
    JsonEnumTable& value(const char* name, E value) {
        m_data.add(name, static_cast<int>(value));
        return *this;
    }

private:
    template <class> friend const json::detail::EnumTable& json::enumTable();
    explicit JsonEnumTable(json::detail::EnumTable& data)
        : m_data(data) {}
    json::detail::EnumTable& m_data;
};

} // namespace nv
