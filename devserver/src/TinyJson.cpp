/*
 * Reads the string members of a JSON object into a map, and builds flat objects as text. Reading
 * is one pass of recursive descent: the parsing functions share a byte position that moves
 * forward, and each picks up where the one before it stopped. A syntax error throws with that
 * position, so a caller gets no partial result. Writing appends to a growing string, and names and
 * string values go through the same quoting.
 */
#include "TinyJson.h"

#include <cstdio>
#include <stdexcept>

namespace nv::devserver::tinyjson {

namespace {

// Keeps a reference to the text, so the text must outlive the reader. The position is not reset,
// so a reader serves for one call of object().
class Reader {
public:
    explicit Reader(const std::string& text)
        : m_text(text) {}

    std::map<std::string, std::string> object() {
        std::map<std::string, std::string> members;
        skipSpace();
        expect('{');
        skipSpace();
        if (peek() == '}') {
            ++m_at;
        } else {
            while (true) {
                skipSpace();
                std::string name = string();
                // Lower-casing ASCII letters makes "Email" and "email" one key, so callers must
                // look names up in lower case. A later string under the same key replaces the
                // earlier one.
                for (char& c : name)
                    if (c >= 'A' && c <= 'Z')
                        c = static_cast<char>(c - 'A' + 'a');
                skipSpace();
                expect(':');
                skipSpace();
                if (peek() == '"')
                    members[name] = string();
                else
                    value(1);
                skipSpace();
                if (peek() == ',') {
                    ++m_at;
                    // The next round demands another name, so a trailing comma as in {"a":1,}
                    // fails at the closing brace.
                    continue;
                }
                expect('}');
                break;
            }
        }
        skipSpace();
        if (m_at != m_text.size())
            fail("text after the object");
        return members;
    }

private:
    [[noreturn]] void fail(const char* what) const {
        throw std::invalid_argument("JSON: " + std::string(what) + " at byte " + std::to_string(m_at));
    }
    // The null character returned at the end matches none of the characters the parser looks for,
    // so truncated text fails in the ordinary checks.
    char peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    void expect(char c) {
        if (peek() != c)
            fail((std::string("expected '") + c + "'").c_str());
        ++m_at;
    }
    void skipSpace() {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    // Shifts the value left by four bits before adding a digit: "00e9" goes 0, 0, 14, then 14 * 16
    // + 9 = 233. Leaves the position just after the fourth digit.
    unsigned hex4() {
        if (m_at + 4 > m_text.size())
            fail("short \\u escape");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<unsigned>(c - 'A' + 10);
            else
                fail("bad \\u escape");
        }
        return v;
    }

    // Chooses the shortest UTF-8 form, one to four bytes, with six bits in each byte after the
    // first. For 0xE9 the lead byte is 0xC0 | 3 = 0xC3 and the second is 0x80 | 0x29 = 0xA9.
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::string string() {
        expect('"');
        std::string out;
        while (true) {
            if (m_at >= m_text.size())
                fail("unterminated string");
            const char c = m_text[m_at++];
            if (c == '"')
                return out;
            // Where char is signed, bytes of UTF-8 text from 0x80 up are negative; without the
            // cast they would count as control characters and be refused.
            if (static_cast<unsigned char>(c) < 0x20)
                fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // When the text ends in a backslash this reads the terminating null, which std::string
            // permits at index size(), and the default branch rejects it.
            const char e = m_text[m_at++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned cp = hex4();
                if (cp >= 0xD800 && cp < 0xDC00) {
                    if (m_text.compare(m_at, 2, "\\u") != 0)
                        fail("lone surrogate");
                    m_at += 2;
                    const unsigned low = hex4();
                    if (low < 0xDC00 || low >= 0xE000)
                        fail("lone surrogate");
                    // The two halves carry ten bits each: D83D and DE00 give 0x10000 + 0xF400 +
                    // 0x200 = 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp < 0xE000) {
                    fail("lone surrogate");
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                fail("bad escape");
            }
        }
    }

    // Moves past one value of any kind and discards it; strings inside it are still decoded, so a
    // bad escape there is an error. The depth limit bounds the recursion, and with it the stack. A
    // member's value starts at depth 1, so an empty array at depth 64 passes, while an element
    // inside it would be at depth 65 and fails.
    void value(int depth) {
        if (depth > 64)
            fail("nesting too deep");
        skipSpace();
        const char c = peek();
        if (c == '"') {
            string();
        } else if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++m_at;
            skipSpace();
            if (peek() == close) {
                ++m_at;
                return;
            }
            while (true) {
                skipSpace();
                if (c == '{') {
                    string();
                    skipSpace();
                    expect(':');
                }
                value(depth + 1);
                skipSpace();
                if (peek() == ',') {
                    ++m_at;
                    continue;
                }
                expect(close);
                return;
            }
        } else if (m_text.compare(m_at, 4, "true") == 0 || m_text.compare(m_at, 4, "null") == 0) {
            m_at += 4;
        } else if (m_text.compare(m_at, 5, "false") == 0) {
            m_at += 5;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = m_at;
            while (m_at < m_text.size() &&
                   std::string("+-.eE0123456789").find(m_text[m_at]) != std::string::npos)
                ++m_at;
            if (m_at == start)
                fail("bad number");
        } else {
            fail("unexpected character");
        }
    }

    const std::string& m_text;
    std::size_t m_at = 0;
};

} // namespace

std::map<std::string, std::string> readStringMembers(const std::string& text) {
    return Reader(text).object();
}

std::string quote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// The text starts as a lone "{", so a length above 1 means a member is already there and a comma
// is due.
void ObjectWriter::name(const std::string& name) {
    if (m_text.size() > 1)
        m_text += ',';
    m_text += quote(name) + ":";
}

ObjectWriter& ObjectWriter::string(const std::string& n, const std::optional<std::string>& value) {
    name(n);
    // An absent value becomes null, while an empty string becomes a pair of quotes.
    m_text += value ? quote(*value) : "null";
    return *this;
}

ObjectWriter& ObjectWriter::integer(const std::string& n, long long value) {
    name(n);
    m_text += std::to_string(value);
    return *this;
}

ObjectWriter& ObjectWriter::boolean(const std::string& n, bool value) {
    name(n);
    m_text += value ? "true" : "false";
    return *this;
}

} // namespace nv::devserver::tinyjson
