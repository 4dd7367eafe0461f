#include "Core/Serialization/JsonWriter.h"

#include "Core/Serialization/JsonError.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace nv {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// 0: written as it is; 1: \uXXXX; other: the two-character escape's letter.
constexpr std::array<char, 128> makeEscapeTable() {
    std::array<char, 128> t{};
    for (int c = 0; c < 0x20; ++c)
        t[c] = 1;
    t[0x7F] = 1;
    t['\b'] = 'b';
    t['\f'] = 'f';
    t['\n'] = 'n';
    t['\r'] = 'r';
    t['\t'] = 't';
    t['\\'] = '\\';
    // The quotation mark and the characters that matter inside HTML are written as \u escapes.
    for (char c : {'"', '&', '\'', '+', '<', '>', '`'})
        t[std::size_t(c)] = 1;
    return t;
}
constexpr std::array<char, 128> EscapeTable = makeEscapeTable();

} // namespace

namespace {
struct ThreadBuffer {
    std::string text;
    bool inUse = false;
};
thread_local ThreadBuffer threadBuffer;
} // namespace

JsonWriter::JsonWriter(bool indented, int maxDepth)
    : m_out(threadBuffer.inUse ? m_ownBuffer : threadBuffer.text)
    , m_usesThreadBuffer(!threadBuffer.inUse)
    , m_maxDepth(std::min(maxDepth, 64))
    , m_indented(indented) {
    if (m_usesThreadBuffer)
        threadBuffer.inUse = true;
    m_out.clear();
}

JsonWriter::~JsonWriter() {
    if (m_usesThreadBuffer) {
        // A one-off huge text is not kept for the life of the thread.
        if (m_out.capacity() > (std::size_t(16) << 20))
            std::string().swap(m_out);
        threadBuffer.inUse = false;
    }
}

void JsonWriter::newline(int depth) {
    m_out += '\n';
    m_out.append(std::size_t(depth) * 2, ' ');
}

// Inlined: every name and value passes here, and the call cost as much as its work.
[[gnu::always_inline]] inline void JsonWriter::beforeValue() {
    if (m_afterName) {
        m_afterName = false;
        return;
    }
    if (m_depth == 0)
        return;
    if (m_hasItems[std::size_t(m_depth)])
        m_out += ',';
    m_hasItems[std::size_t(m_depth)] = true;
    if (m_indented)
        newline(m_depth);
}

void JsonWriter::open(char bracket) {
    beforeValue();
    if (m_depth >= m_maxDepth)
        throw JsonError(QStringLiteral("The nesting depth exceeds %1.").arg(m_maxDepth), QStringLiteral("$"));
    m_out += bracket;
    ++m_depth;
    m_hasItems[std::size_t(m_depth)] = false;
}

void JsonWriter::close(char bracket) {
    const bool hadItems = m_hasItems[std::size_t(m_depth)];
    --m_depth;
    if (m_indented && hadItems)
        newline(m_depth);
    m_out += bracket;
}

void JsonWriter::beginObject() {
    open('{');
}
void JsonWriter::endObject() {
    close('}');
}
void JsonWriter::beginArray() {
    open('[');
}
void JsonWriter::endArray() {
    close(']');
}

void JsonWriter::writeQuotedName(std::string_view quotedName) {
    beforeValue();
    m_out += quotedName;
    m_out += ':';
    if (m_indented)
        m_out += ' ';
    m_afterName = true;
}

void JsonWriter::writeName(QStringView name) {
    beforeValue();
    appendEscaped(m_out, name);
    m_out += ':';
    if (m_indented)
        m_out += ' ';
    m_afterName = true;
}

void JsonWriter::writeNull() {
    beforeValue();
    m_out += "null";
}

void JsonWriter::writeBool(bool value) {
    beforeValue();
    m_out += value ? "true" : "false";
}

void JsonWriter::writeInt(std::int64_t value) {
    beforeValue();
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    m_out.append(buf, r.ptr);
}

void JsonWriter::writeDouble(double value) {
    beforeValue();
    appendDouble(m_out, value);
}

void JsonWriter::writeString(QStringView value) {
    beforeValue();
    appendEscaped(m_out, value);
}

void JsonWriter::writeAsciiString(std::string_view value) {
    beforeValue();
    m_out += '"';
    m_out += value;
    m_out += '"';
}

QByteArray JsonWriter::takeBytes() {
    QByteArray bytes(m_out.data(), qsizetype(m_out.size()));
    m_out.clear();
    return bytes;
}

void JsonWriter::appendDouble(std::string& out, double value) {
    // Most values are written as to_chars writes them by itself: plain digits with the shortest round-trip
    // digits. Only where it chose the exponent form, or plain digits the wire writes with an exponent, is
    // the text rebuilt from the scientific form.
    char shortest[32];
    const auto s = std::to_chars(shortest, shortest + sizeof shortest, value);
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && (magnitude >= 1e-4 || magnitude == 0) &&
        std::find(shortest, s.ptr, 'e') == s.ptr) {
        out.append(shortest, s.ptr);
        return;
    }
    char sci[32];
    const auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    // sci holds [-]d[.ddd]e(+|-)xx with the shortest round-trip digits.
    const char* p = sci;
    const char* end = r.ptr;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[20];
    int count = 0;
    while (p < end && *p != 'e') {
        if (*p != '.')
            digits[count++] = *p;
        ++p;
    }
    int exponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);

    if (negative)
        out += '-';
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, std::size_t(count - 1));
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        char e[4];
        const auto er = std::to_chars(e, e + sizeof e, magnitude);
        if (er.ptr - e < 2)
            out += '0';
        out.append(e, er.ptr);
    } else if (exponent < 0) {
        out += "0.";
        out.append(std::size_t(-exponent - 1), '0');
        out.append(digits, std::size_t(count));
    } else if (count <= exponent + 1) {
        out.append(digits, std::size_t(count));
        out.append(std::size_t(exponent + 1 - count), '0');
    } else {
        out.append(digits, std::size_t(exponent + 1));
        out += '.';
        out.append(digits + exponent + 1, std::size_t(count - exponent - 1));
    }
}

void JsonWriter::appendEscaped(std::string& out, QStringView value) {
    // Room for the longest text the value can give (six characters for each of its own), written in one
    // pass and cut back to what was written: most texts are a few letters, where measuring them first
    // cost more than writing them.
    const std::size_t start = out.size();
    out.resize(start + 6 * std::size_t(value.size()) + 2);
    char* const first = out.data() + start;
    char* w = first;
    *w++ = '"';
    for (const QChar qc : value) {
        const char16_t c = qc.unicode();
        if (c < 128) {
            const char kind = EscapeTable[c];
            if (kind == 0) {
                *w++ = char(c);
                continue;
            }
            if (kind != 1) {
                *w++ = '\\';
                *w++ = kind;
                continue;
            }
        }
        *w++ = '\\';
        *w++ = 'u';
        *w++ = HexDigits[(c >> 12) & 0xF];
        *w++ = HexDigits[(c >> 8) & 0xF];
        *w++ = HexDigits[(c >> 4) & 0xF];
        *w++ = HexDigits[c & 0xF];
    }
    *w++ = '"';
    out.resize(start + std::size_t(w - first));
}

} // namespace nv
