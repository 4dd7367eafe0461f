#include "Core/Serialization/JsonReader.h"

#include "Core/Serialization/JsonError.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace nv {

namespace od = simdjson::ondemand;

namespace {

// The root value is read as the one element of an array wrapped around the text: "[" + text + "]".
// The wrapped text is an array of exactly one element exactly when the text is one JSON value, so
// scalar roots, empty texts and trailing content all go through the same checked path.
constexpr std::size_t WrapOffset = 1;

// An answer repeats a few hundred short names (bodies, signs, modes) thousands of times: the same
// text shares one QString, so a repeat costs a lookup rather than an allocation and a conversion.
// Direct-mapped, a collision just replaces the slot. A slot's key points into the text of the reader
// that filled it, so it counts only while that reader's stamp is current: texts are shared within
// one answer, never carried over to the next.
class SharedTexts {
public:
    static constexpr std::size_t Longest = 24;

    void startReader() { ++m_stamp; }

    QString text(std::string_view utf8) {
        if (utf8.empty() || utf8.size() > Longest)
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        Slot& slot = m_slots[slotOf(utf8)];
        if (slot.stamp != m_stamp || slot.utf8 != utf8) {
            slot.stamp = m_stamp;
            slot.utf8 = utf8;
            slot.text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        }
        return slot.text;
    }

private:
    static constexpr int SlotBits = 11;
    static constexpr std::size_t Slots = std::size_t(1) << SlotBits;

    // From the length and the first and last bytes, read a word at a time and never past the text.
    static std::size_t slotOf(std::string_view utf8) {
        const char* p = utf8.data();
        const std::size_t n = utf8.size();
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        if (n >= 8) {
            std::memcpy(&head, p, 8);
            std::memcpy(&tail, p + n - 8, 8);
        } else if (n >= 4) {
            std::uint32_t h, t;
            std::memcpy(&h, p, 4);
            std::memcpy(&t, p + n - 4, 4);
            head = h;
            tail = t;
        } else {
            head = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) << 8;
            tail = static_cast<unsigned char>(p[n - 1]);
        }
        const std::uint64_t mixed = (head * 0x9E3779B97F4A7C15u) ^ (tail * 0xC2B2AE3D27D4EB4Fu) ^ n;
        return std::size_t((mixed * 0x9E3779B97F4A7C15u) >> (64 - SlotBits));
    }

    struct Slot {
        std::string_view utf8;
        QString text;
        std::uint64_t stamp = 0;
    };
    std::unique_ptr<Slot[]> m_slots = std::make_unique<Slot[]>(Slots);
    std::uint64_t m_stamp = 0;
};

// Parser, buffer and shared texts are reused per thread, so a reader allocates nothing of its own
// once the first answer of the thread has been read; a reader opened while another is alive on the
// same thread gets its own.
struct Workspace {
    od::parser parser;
    std::vector<char> buffer;
    SharedTexts shared;
    // Every backslash of the text, in order: a string or key with none between its quotes is its own
    // text, so it is taken where it stands instead of being unescaped into a copy.
    std::vector<const char*> escapes;
    bool inUse = false;
};

thread_local Workspace threadWorkspace;

bool isJsonWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view token) {
    while (!token.empty() && isJsonWhitespace(token.back()))
        token.remove_suffix(1);
    return token;
}

// RFC 8259 number grammar; simdjson leaves numbers it is not asked to read unchecked.
bool isJsonNumber(std::string_view s, bool* isPlainInteger = nullptr) {
    std::size_t i = 0;
    const auto digit = [&](std::size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; };
    if (i < s.size() && s[i] == '-')
        ++i;
    if (!digit(i))
        return false;
    if (s[i] == '0')
        ++i;
    else
        while (digit(i))
            ++i;
    bool plain = true;
    if (i < s.size() && s[i] == '.') {
        plain = false;
        ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain = false;
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    if (isPlainInteger)
        *isPlainInteger = plain;
    return i == s.size();
}

// Where stage one of the parser stopped: it reports only what went wrong, so find the offending byte.
std::size_t locateStructuralError(std::string_view text, simdjson::error_code code) {
    bool inString = false;
    std::size_t stringStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (code == simdjson::UTF8_ERROR && c >= 0x80) {
            int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
            if (length == 0 || c > 0xF4 || i + std::size_t(length) > text.size())
                return i;
            for (int k = 1; k < length; ++k)
                if ((static_cast<unsigned char>(text[i + std::size_t(k)]) & 0xC0) != 0x80)
                    return i;
            // Accept the sequence only if QString round-trips it (no overlongs or surrogates).
            const QString decoded = QString::fromUtf8(text.data() + i, length);
            if (decoded.contains(QChar::ReplacementCharacter))
                return i;
            i += std::size_t(length) - 1;
            continue;
        }
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            else if (c < 0x20 && code == simdjson::UNESCAPED_CHARS)
                return i;
        } else if (c == '"') {
            inString = true;
            stringStart = i;
        }
    }
    return code == simdjson::UNCLOSED_STRING && inString ? stringStart : 0;
}

// Where a member's key ends: `key` is just past its opening quote, and stage one has placed only
// white space and the colon between its closing quote and the value at `value`.
const char* keyEnd(const char* key, const char* value) {
    const char* end = value - 1;
    while (isJsonWhitespace(*end))
        --end;
    --end; // the colon
    while (isJsonWhitespace(*end))
        --end;
    return end < key ? key : end;
}

const char* kindName(od::json_type type) {
    switch (type) {
    case od::json_type::array:
        return "an array";
    case od::json_type::object:
        return "an object";
    case od::json_type::number:
        return "a number";
    case od::json_type::string:
        return "a string";
    case od::json_type::boolean:
        return "true or false";
    case od::json_type::null:
        return "null";
    }
    return "an invalid token";
}

} // namespace

struct JsonReader::Impl {
    struct Segment {
        std::string_view key;
        qsizetype index = -1;
    };

    Workspace* workspace = nullptr;
    std::unique_ptr<Workspace> own;
    std::string_view text; // the wrapped text
    od::document doc;
    od::array root;
    od::array_iterator rootIt;
    od::array_iterator rootEnd;
    od::value cur;
    const char* token = nullptr;
    std::vector<Segment> path;
    int depth = 0;
    int maxDepth = 64;
    qsizetype largestArray = -1;

    // The first escape at or after the last text asked for; the text's end when none is left.
    const char* const* nextEscape = nullptr;
    const char* lastAsked = nullptr;

    // Whether no escape lies in [begin, end). Texts are asked for in document order, so the search
    // only moves forward; a look behind starts it again.
    bool freeOfEscapes(const char* begin, const char* end) {
        if (begin < lastAsked)
            nextEscape = std::lower_bound<const char* const*>(workspace->escapes.data(), nextEscape, begin);
        lastAsked = begin;
        while (*nextEscape < begin)
            ++nextEscape;
        return *nextEscape >= end;
    }

    // A string value without escapes, where it stands; none otherwise.
    std::string_view plainString() {
        if (*token != '"')
            return {};
        std::string_view raw = cur.raw_json_token();
        if (raw.back() != '"')
            raw = trimmed(raw);
        if (raw.size() < 2 || raw.back() != '"' ||
            !freeOfEscapes(raw.data() + 1, raw.data() + raw.size() - 1))
            return {};
        return raw.substr(1, raw.size() - 2);
    }

    // Released here rather than in ~JsonReader, which does not run when the constructor throws.
    ~Impl() {
        if (workspace)
            workspace->inUse = false;
    }
};

JsonReader::JsonReader(QByteArrayView utf8, int maxDepth)
    : d(std::make_unique<Impl>()) {
    d->maxDepth = maxDepth;
    d->path.reserve(16);
    if (threadWorkspace.inUse) {
        d->own = std::make_unique<Workspace>();
        d->workspace = d->own.get();
    } else {
        d->workspace = &threadWorkspace;
    }
    d->workspace->inUse = true;
    d->workspace->shared.startReader();
    auto& buffer = d->workspace->buffer;
    const std::size_t length = std::size_t(utf8.size()) + 2;
    buffer.resize(length + simdjson::SIMDJSON_PADDING);
    buffer[0] = '[';
    if (!utf8.isEmpty())
        std::memcpy(buffer.data() + 1, utf8.data(), std::size_t(utf8.size()));
    buffer[length - 1] = ']';
    std::memset(buffer.data() + length, 0, simdjson::SIMDJSON_PADDING);
    d->text = std::string_view(buffer.data(), length);
    auto& escapes = d->workspace->escapes;
    escapes.clear();
    for (const char* at = buffer.data();
         (at = static_cast<const char*>(std::memchr(at, '\\', std::size_t(buffer.data() + length - at))));
         ++at)
        escapes.push_back(at);
    escapes.push_back(buffer.data() + length);
    d->nextEscape = escapes.data();

    const auto parsed = d->workspace->parser.iterate(buffer.data(), length, buffer.size()).get(d->doc);
    if (parsed) {
        const std::size_t at =
            locateStructuralError(std::string_view(utf8.data(), std::size_t(utf8.size())), parsed);
        d->token = buffer.data() + WrapOffset + at;
        fail(QStringLiteral("The text is not valid JSON (%1).")
                 .arg(QLatin1String(simdjson::error_message(parsed))));
    }
    if (d->doc.get_array().get(d->root) || d->root.begin().get(d->rootIt) || d->root.end().get(d->rootEnd))
        fail(QStringLiteral("The text is not valid JSON."));
    if (d->rootIt == d->rootEnd)
        fail(QStringLiteral("The text holds no JSON value."));
    if ((*d->rootIt).get(d->cur))
        fail(QStringLiteral("The text is not valid JSON."));
    d->token = d->cur.raw_json_token().data();
}

JsonReader::~JsonReader() = default;

void JsonReader::finish() {
    // Where the root value ended: the wrapping bracket when the text held just that value.
    const char* after = nullptr;
    const bool located = d->doc.current_location().get(after) == simdjson::SUCCESS;
    ++d->rootIt;
    const char* end = nullptr;
    if (d->rootIt == d->rootEnd && d->doc.current_location().get(end) == simdjson::OUT_OF_BOUNDS)
        return;
    const char* closing = d->text.data() + d->text.size() - 1;
    if (located && after < closing) {
        d->token = after;
        fail(QStringLiteral("Unexpected content after the JSON value."));
    }
    d->token = closing;
    fail(QStringLiteral("The text ends before the JSON value is complete."));
}

JsonReader::Type JsonReader::type() {
    od::json_type t;
    if (d->cur.type().get(t))
        fail(QStringLiteral("The text is not valid JSON."));
    switch (t) {
    case od::json_type::array:
        return Type::Array;
    case od::json_type::object:
        return Type::Object;
    case od::json_type::number:
        return Type::Number;
    case od::json_type::string:
        return Type::String;
    case od::json_type::boolean:
        return Type::Boolean;
    case od::json_type::null:
        break;
    }
    return Type::Null;
}

bool JsonReader::readNull() {
    // Every nullable member asks first; anything but null starts with another character.
    if (*d->token != 'n')
        return false;
    bool isNull = false;
    if (d->cur.is_null().get(isNull))
        fail(QStringLiteral("The text is not valid JSON."));
    if (isNull && trimmed(d->cur.raw_json_token()) != "null")
        fail(QStringLiteral("The text is not valid JSON."));
    return isNull;
}

bool JsonReader::readBool() {
    bool value = false;
    if (d->cur.get_bool().get(value))
        failExpected("true or false");
    return value;
}

std::int64_t JsonReader::readInteger(std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    if (d->cur.get_int64().get(value)) {
        if (type() != Type::Number)
            failExpected("an integer");
        bool plain = false;
        if (!isJsonNumber(trimmed(d->cur.raw_json_token()), &plain))
            fail(QStringLiteral("The number is not valid JSON."));
        if (!plain)
            fail(QStringLiteral("Expected an integer without fraction or exponent."));
        fail(QStringLiteral("The integer is outside the range %1 to %2.").arg(min).arg(max));
    }
    if (value < min || value > max)
        fail(QStringLiteral("The integer is outside the range %1 to %2.").arg(min).arg(max));
    return value;
}

double JsonReader::readDouble(bool namedLiterals) {
    double value = 0;
    if (!d->cur.get_double().get(value))
        return value;
    const Type t = type();
    if (t == Type::String && namedLiterals) {
        const std::string_view s = readUtf8();
        if (s == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        if (s == "Infinity")
            return std::numeric_limits<double>::infinity();
        if (s == "-Infinity")
            return -std::numeric_limits<double>::infinity();
        fail(QStringLiteral("Expected a number; the only strings accepted are \"NaN\", \"Infinity\" and "
                            "\"-Infinity\"."));
    }
    if (t == Type::Number) {
        if (!isJsonNumber(trimmed(d->cur.raw_json_token())))
            fail(QStringLiteral("The number is not valid JSON."));
        fail(QStringLiteral("The number is outside the range of a double."));
    }
    failExpected("a number");
}

std::string_view JsonReader::readUtf8() {
    // A string without escapes is its own text: stage one has checked its UTF-8 and control
    // characters. Left unread, it is passed over by the enclosing iteration.
    if (const std::string_view plain = d->plainString(); plain.data())
        return plain;
    std::string_view value;
    if (d->cur.get_string().get(value)) {
        if (type() == Type::String)
            fail(QStringLiteral("The string is not valid JSON."));
        failExpected("a string");
    }
    return value;
}

QString JsonReader::readString() {
    const std::string_view plain = d->plainString();
    return d->workspace->shared.text(plain.data() ? plain : readUtf8());
}

void JsonReader::enter() {
    if (++d->depth > d->maxDepth)
        fail(QStringLiteral("The nesting depth exceeds %1.").arg(d->maxDepth));
}

void JsonReader::leave() {
    --d->depth;
}

void JsonReader::readObjectImpl(void (*callback)(void*, std::string_view), void* context) {
    od::object object;
    if (d->cur.get_object().get(object))
        failExpected("an object");
    enter();
    d->path.push_back({});
    for (auto member : object) {
        // Used where it stands: a copy of the field is written in parts and read back whole, which
        // stalls the processor on every member.
        if (member.error())
            fail(QStringLiteral("The object is not valid JSON."));
        od::field& field = member.value_unsafe();
        d->token = field.value().raw_json_token().data();
        const char* keyStart = field.key().raw();
        const char* keyStop = keyEnd(keyStart, d->token);
        std::string_view key(keyStart, std::size_t(keyStop - keyStart));
        if (!d->freeOfEscapes(keyStart, keyStop) && field.unescaped_key().get(key))
            fail(QStringLiteral("The object is not valid JSON."));
        d->cur = field.value();
        d->path.back().key = key;
        callback(context, key);
    }
    d->path.pop_back();
    leave();
}

void JsonReader::readArrayImpl(void (*callback)(void*), void* context) {
    od::array array;
    if (d->cur.get_array().get(array))
        failExpected("an array");
    enter();
    d->path.push_back({{}, 0});
    for (auto element : array) {
        if (d->largestArray >= 0 && d->path.back().index >= d->largestArray)
            fail(QStringLiteral("The array holds more than %1 elements.").arg(d->largestArray));
        if (std::move(element).get(d->cur))
            fail(QStringLiteral("The array is not valid JSON."));
        d->token = d->cur.raw_json_token().data();
        callback(context);
        ++d->path.back().index;
    }
    d->path.pop_back();
    leave();
}

void JsonReader::setLargestArray(qsizetype elements) {
    d->largestArray = elements;
}

void JsonReader::skip() {
    switch (type()) {
    case Type::Object:
        readObject([this](std::string_view) { skip(); });
        return;
    case Type::Array:
        readArray([this] { skip(); });
        return;
    case Type::String:
        readUtf8();
        return;
    case Type::Number:
        // Left unread, the value is passed over by the enclosing iteration; check its text here.
        if (!isJsonNumber(trimmed(d->cur.raw_json_token())))
            fail(QStringLiteral("The number is not valid JSON."));
        return;
    case Type::Boolean:
        readBool();
        return;
    case Type::Null:
        readNull();
        return;
    }
}

QString JsonReader::path() const {
    QString text = QStringLiteral("$");
    for (const auto& segment : d->path) {
        if (segment.index >= 0) {
            text += QLatin1Char('[') + QString::number(segment.index) + QLatin1Char(']');
            continue;
        }
        const QString key = QString::fromUtf8(segment.key.data(), qsizetype(segment.key.size()));
        bool plain = !key.isEmpty();
        for (QChar c : key)
            plain = plain && (c.isLetterOrNumber() || c == QLatin1Char('_'));
        if (plain)
            text += QLatin1Char('.') + key;
        else
            text += QStringLiteral("['") + key + QStringLiteral("']");
    }
    return text;
}

void JsonReader::fail(const QString& message) {
    // Positions refer to the caller's text, without the wrapping bracket.
    std::size_t offset = 0;
    if (d->token && d->token >= d->text.data() + WrapOffset)
        offset =
            std::min<std::size_t>(std::size_t(d->token - d->text.data()) - WrapOffset, d->text.size() - 2);
    const std::string_view original = d->text.substr(WrapOffset, offset);
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        if (original[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    throw JsonError(message, path(), line, int(offset - lineStart) + 1);
}

void JsonReader::failExpected(const char* what) {
    od::json_type t;
    const char* found = d->cur.type().get(t) ? "an invalid token" : kindName(t);
    fail(QStringLiteral("Expected %1, found %2.").arg(QLatin1String(what), QLatin1String(found)));
}

} // namespace nv
