#pragma once

#include <QByteArray>
#include <QStringView>

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace nv {

/// Writes JSON text token by token, compact (the wire) or indented (the per-user files: two blanks per
/// level, one member or element per line, ": " after a name, no final line feed). Strings are written
/// in pure ASCII: every character outside printable ASCII and each of & ' + < > ` becomes \uXXXX.
/// Nesting deeper than the limit fails with a JsonError.
class JsonWriter {
public:
    explicit JsonWriter(bool indented, int maxDepth = 64);
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    /// A member name given already quoted and escaped, as the codec tables keep them.
    void writeQuotedName(std::string_view quotedName);
    void writeName(QStringView name);

    void writeNull();
    void writeBool(bool value);
    void writeInt(std::int64_t value);
    /// A finite double in its shortest round-trip text (see appendDouble).
    void writeDouble(double value);
    void writeString(QStringView value);
    /// Text that is known to need no escaping (digits, dates, the named doubles).
    void writeAsciiString(std::string_view value);

    int depth() const { return m_depth; }
    std::string& text() { return m_out; }
    QByteArray takeBytes();

    /// Shortest text that reads back to the same double. Plain digits while the decimal exponent e of
    /// the value (d.ddd x 10^e) lies in -5 < e < 15 (0.0001 up to below 1E+15); otherwise exponent form
    /// with a capital "E", a sign and at least two digits: 1E+15, 1E-05, 1.5E-07. Whole values carry no
    /// decimal point (1180).
    static void appendDouble(std::string& out, double value);
    static void appendEscaped(std::string& out, QStringView value);

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void newline(int depth);

    // The text is built in a buffer kept per thread, so encoding a large answer again and again does
    // not grow fresh memory every time; a writer opened while another is alive gets its own.
    std::string m_ownBuffer;
    std::string& m_out;
    bool m_usesThreadBuffer;
    std::bitset<80> m_hasItems;
    int m_depth = 0;
    int m_maxDepth;
    bool m_indented;
    bool m_afterName = false;
};

} // namespace nv
