/*
 * Turns records, enumeration keys and a few scalar types into JSON text and back, driven by tables
 * instead of by code for each type. encodeText and decodeText are the outer ends: each sets up a
 * writer or reader and hands the root value to its codec, which for a record leads to writeRecord
 * or readRecord. Those walk the table's members, reach each value through an offset or an
 * accessor, and call the member's own codec, so nesting is plain recursion. Tables have to be
 * filled through the add functions first, since these prepare the quoted names that writing and
 * matching use.
 */
#include "Core/Serialization/JsonContext.h"
#include "Core/Serialization/JsonTable.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace nv::json::detail {

namespace {

std::string quoted(const QString& name) {
    std::string text;
    JsonWriter::appendEscaped(text, name);
    return text;
}

// Folds A to Z only and leaves other bytes alone, so the parts of a multi-byte UTF-8 character
// have to match exactly.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// A member name against a key, a word at a time: names are short, and most keys match the member
// tried first, where a call to memcmp would cost more than the comparison.
bool sameName(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const auto equalAt = [&]<class Word>(Word, std::size_t at) {
        Word x, y;
        std::memcpy(&x, a.data() + at, sizeof x);
        std::memcpy(&y, b.data() + at, sizeof y);
        return x == y;
    };
    // The last word is read from the end and may overlap the one before, which avoids a byte loop
    // for the tail. With 11 bytes the words start at 0 and 3; with exactly 8 the loop does not run
    // and the single word at 0 decides.
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            if (!equalAt(std::uint64_t(), i))
                return false;
        return equalAt(std::uint64_t(), n - 8);
    }
    // The same overlap for 4 to 7 bytes: a 6-byte name is compared at 0 and at 2.
    if (n >= 4)
        return equalAt(std::uint32_t(), 0) && equalAt(std::uint32_t(), n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

std::string_view trimmedKey(std::string_view key) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!key.empty() && space(key.front()))
        key.remove_prefix(1);
    while (!key.empty() && space(key.back()))
        key.remove_suffix(1);
    return key;
}

// Takes an optional sign and decimal digits, nothing else; an empty text or a lone sign fails. The
// output is set only on success.
bool parseInt32(std::string_view text, int& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size())
        return false;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
        // The limit is one above the largest int so that "-2147483648" gets through; the check
        // after the loop then refuses a positive 2147483648. Stopping here also keeps a long run
        // of digits from overflowing the 64-bit sum.
        if (v > std::int64_t(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    v = negative ? -v : v;
    if (v > std::numeric_limits<int>::max())
        return false;
    value = int(v);
    return true;
}

QString keyText(std::string_view key) {
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

// Returns null for an unknown key and then leaves the hint where it was, so a skipped member does
// not disturb the expected order. After a match the hint points one past it, possibly to the end
// of the list.
const MemberEntry* findMember(const RecordTable& table, std::string_view key, const Options& o,
                              std::size_t& hint) {
    const auto& members = table.members;
    const auto nameOf = [&](const MemberEntry& e) -> std::string_view {
        const std::string& q = o.camelCaseNames ? e.wireName : e.fileName;
        // Drops the surrounding quotes that were stored for writing.
        return std::string_view(q).substr(1, q.size() - 2);
    };
    // Members mostly come in declaration order: try the one after the last match first.
    if (hint < members.size() && sameName(nameOf(members[hint]), key))
        return &members[hint++];
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (sameName(nameOf(members[i]), key)) {
            hint = i + 1;
            return &members[i];
        }
    }
    // Runs only after the exact pass has failed, so an exact name wins over one listed earlier
    // that differs only in case.
    if (o.ignoreCase) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (equalsIgnoringCase(nameOf(members[i]), key)) {
                hint = i + 1;
                return &members[i];
            }
        }
    }
    return nullptr;
}

} // namespace

// Lowers the leading run of capitals but keeps the last one when a non-capital follows, as it
// starts the next word. In "KPNumber", K and P are lowered and N stays because "u" comes next;
// "ID" becomes "id" as a whole.
QString camelCase(const QString& name) {
    QString s = name;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (i == 1 && !s[i].isUpper())
            break;
        const bool hasNext = i + 1 < s.size();
        if (i > 0 && hasNext && !s[i + 1].isUpper()) {
            // A space ends the run, but the capital before it still belongs to the first word: "KP
            // Number" gives "kp Number".
            if (s[i + 1] == QLatin1Char(' '))
                s[i] = s[i].toLower();
            break;
        }
        s[i] = s[i].toLower();
    }
    return s;
}

void RecordTable::add(MemberEntry entry) {
    entry.fileName = quoted(entry.declaredName);
    entry.wireName = quoted(camelCase(entry.declaredName));
    members.push_back(std::move(entry));
}

void writeRecord(const RecordTable& table, const void* object, JsonWriter& w, const Options& o) {
    w.beginObject();
    for (const MemberEntry& e : table.members) {
        const void* field = static_cast<const char*>(object) + e.offset;
        if (!o.writeNulls) {
            // A codec without an isNull function, or an entry without the accessor, counts as
            // never null, so its member is written.
            const bool isNull = e.kind == MemberEntry::Kind::Field
                                    ? e.codec->isNull && e.codec->isNull(field)
                                    : e.isNullAccessor && e.isNullAccessor(object);
            if (isNull)
                continue;
        }
        w.writeQuotedName(o.camelCaseNames ? e.wireName : e.fileName);
        try {
            if (e.kind == MemberEntry::Kind::Field)
                e.codec->write(field, w, o);
            else
                e.writeAccessor(object, w, o);
        } catch (const JsonError& error) {
            // Each enclosing record adds its own member name while the error travels outwards, so
            // the path is complete when it reaches the caller.
            rethrowWithPath(error, o.camelCaseNames ? camelCase(e.declaredName) : e.declaredName);
        }
    }
    w.endObject();
}

// Fills the object in place: absent members are not touched, a repeated key is read again over the
// earlier value, and an error leaves the members read so far changed.
void readRecord(const RecordTable& table, void* object, JsonReader& r, const Options& o) {
    if (r.type() != JsonReader::Type::Object)
        r.failExpected("an object");
    std::size_t hint = 0;
    r.readObject([&](std::string_view key) {
        const MemberEntry* e = findMember(table, key, o, hint);
        if (!e || e->kind == MemberEntry::Kind::Computed) {
            // The reader requires each member to be read or skipped, so ignored ones still have to
            // be consumed.
            r.skip();
            return;
        }
        if (e->kind == MemberEntry::Kind::Field)
            e->codec->read(r, static_cast<char*>(object) + e->offset, o);
        else
            e->readAccessor(object, r, o);
    });
}

void EnumTable::add(const char* name, int value) {
    entries.push_back({QByteArray(name), quoted(QString::fromLatin1(name)), value});
}

// When several names share a value, the one added first is returned.
const std::string* EnumTable::nameOf(int value) const {
    for (const Entry& e : entries)
        if (e.value == value)
            return &e.quotedName;
    return nullptr;
}

int EnumTable::parseKey(JsonReader& r, std::string_view rawKey) const {
    const std::string_view key = trimmedKey(rawKey);
    for (const Entry& e : entries)
        if (std::string_view(e.name.constData(), std::size_t(e.name.size())) == key)
            return e.value;
    for (const Entry& e : entries)
        if (equalsIgnoringCase(std::string_view(e.name.constData(), std::size_t(e.name.size())), key))
            return e.value;
    int value = 0;
    if (parseInt32(key, value))
        return value;
    r.fail(QStringLiteral("The key '%1' names no member of the enumeration.").arg(keyText(rawKey)));
}

// White space is not trimmed here, unlike in EnumTable::parseKey, so " 5" fails while "+5" passes.
int parseIntKey(JsonReader& r, std::string_view key) {
    int value = 0;
    if (!parseInt32(key, value))
        r.fail(QStringLiteral("The key '%1' is not a 32-bit integer.").arg(keyText(key)));
    return value;
}

// Puts one step in front of the path: an index of zero or more wins over the name. Member "grid"
// with an inner path "$[3].speed" gives "$.grid[3].speed"; the inner "$" is cut off so that only
// one root remains.
void rethrowWithPath(const JsonError& error, QStringView memberName, qsizetype index) {
    QString path = QStringLiteral("$");
    if (index >= 0)
        path += QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
    else
        path += QLatin1Char('.') + memberName.toString();
    path += error.path().mid(1);
    throw JsonError(error.message(), path, error.line(), error.bytePosition());
}

// JSON has no number form for NaN and the infinities, so they are written as strings when the
// options allow it and otherwise throw. The path starts at "$" for the enclosing records to
// extend.
void writeDouble(double value, JsonWriter& w, const Options& o) {
    if (std::isfinite(value)) {
        w.writeDouble(value);
        return;
    }
    const char* name = std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    if (!o.namedFloatingLiterals)
        throw JsonError(
            QStringLiteral("The number %1 cannot be written: this format holds finite numbers only.")
                .arg(QLatin1String(name)),
            QStringLiteral("$"));
    w.writeAsciiString(name);
}

DateTime readDateTime(JsonReader& r) {
    const std::string_view text = r.readUtf8();
    const auto value = DateTime::parseIso(text);
    if (!value)
        r.fail(QStringLiteral("The text '%1' is not an ISO 8601 date-time.").arg(keyText(text)));
    return *value;
}

QUuid readUuid(JsonReader& r) {
    const std::string_view text = r.readUtf8();
    // The shape is checked first, hyphens at four fixed places and hex digits elsewhere, because
    // QUuid::fromString also takes braces and reports bad text only by returning a null id.
    bool valid = text.size() == 36;
    for (std::size_t i = 0; valid && i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23)
            valid = c == '-';
        else
            valid = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
    if (!valid)
        r.fail(QStringLiteral("The text '%1' is not an identifier of 36 characters.").arg(keyText(text)));
    return QUuid::fromString(QLatin1String(text.data(), qsizetype(text.size())));
}

void writeDateTime(const DateTime& value, JsonWriter& w) {
    std::string text;
    text.reserve(40);
    value.appendIso(text);
    w.writeAsciiString(text);
}

QByteArray encodeText(const Codec& codec, const void* value, const Options& options) {
    JsonWriter writer(options.indented, options.maxDepth);
    codec.write(value, writer, options);
    return writer.takeBytes();
}

// The value is filled directly, and finish may still throw after it is complete, so a caller must
// discard it on any exception.
void decodeText(const Codec& codec, void* value, QByteArrayView utf8, const Options& options,
                qsizetype largestArray) {
    if (options.skipByteOrderMark && utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    JsonReader reader(utf8, options.maxDepth);
    // Has to come before the read, as the limit applies only to arrays read from then on.
    reader.setLargestArray(largestArray);
    codec.read(reader, value, options);
    reader.finish();
}

} // namespace nv::json::detail
