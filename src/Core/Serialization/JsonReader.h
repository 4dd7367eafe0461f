#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace nv {

/// Strict pull reader over one JSON text (simdjson On-Demand underneath). The codec tables read the
/// "current value" with one call per value; objects and arrays hand each member or element to a
/// callback, during which that child is the current value and must be read or skipped. Any broken
/// rule throws a JsonError naming the JSON path, line and byte position; the skip path validates
/// what it skips, so malformed JSON never passes unseen.
class JsonReader {
public:
    enum class Type { Array, Object, Number, String, Boolean, Null };

    /// Parses the text's structure; the root value becomes the current value.
    JsonReader(QByteArrayView utf8, int maxDepth = 64);
    ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    Type type();
    /// Consumes the current value and answers true when it is null; leaves anything else unread.
    bool readNull();
    bool readBool();
    /// A JSON number that is a plain integer (no fraction, no exponent) within [min, max].
    std::int64_t readInteger(std::int64_t min, std::int64_t max);
    /// Any JSON number; with namedLiterals also the strings "NaN", "Infinity" and "-Infinity".
    double readDouble(bool namedLiterals);
    /// The unescaped UTF-8 of a string value; valid while the reader lives.
    std::string_view readUtf8();
    QString readString();

    /// Calls onMember(std::string_view key) for each member in document order.
    template <class F> void readObject(F&& onMember) {
        readObjectImpl(&invoke<F, std::string_view>, &onMember);
    }
    /// Calls onElement() for each element in document order.
    template <class F> void readArray(F&& onElement) { readArrayImpl(&invoke<F>, &onElement); }
    /// From now on an array of more than `elements` elements, at any depth, fails while it is read;
    /// below zero, any length passes.
    void setLargestArray(qsizetype elements);
    /// Passes over the current value, however deeply nested, checking that it is valid JSON.
    void skip();

    /// Checks that nothing but white space follows the root value.
    void finish();

    [[noreturn]] void fail(const QString& message);
    /// Fails with "Expected <what>, found <the current token's kind>."
    [[noreturn]] void failExpected(const char* what);

private:
    template <class F, class... A> static void invoke(void* f, A... args) {
        (*static_cast<std::remove_reference_t<F>*>(f))(args...);
    }
    void readObjectImpl(void (*callback)(void*, std::string_view), void* context);
    void readArrayImpl(void (*callback)(void*), void* context);
    void enter();
    void leave();
    QString path() const;

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace nv
