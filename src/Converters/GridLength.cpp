/*
 * Reads and writes column and row sizes as text, independent of the locale. parseList() splits at
 * commas and hands each item to parse(), which tries "auto", then a trailing star, then plain
 * pixels.
 */
#include "Converters/GridLength.h"

#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cmath>

namespace nv::ui {

namespace {

/// Digits with an optional fraction; no sign, exponent or group separator.
std::optional<double> invariantNumber(QStringView text) {
    // Checked first because from_chars alone would also accept "-5", "1e3" or "inf".
    static const QRegularExpression number(QStringLiteral(R"(^(\d+(\.\d*)?|\.\d+)$)"));
    if (!number.match(text.toString()).hasMatch())
        return std::nullopt;
    const QByteArray latin = text.toLatin1();
    double value = 0;
    const auto [end, error] = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    // A number too large for a double fails here.
    if (error != std::errc() || end != latin.constData() + latin.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

/// Shortest fixed notation that reads back the same value (the grammar has no exponent).
QString shortestNumber(double value) {
    // The largest double takes 309 digits in fixed notation, so 400 characters are enough.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

} // namespace

std::optional<GridLength> GridLength::parse(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        return automatic();
    if (t.endsWith(QLatin1Char('*'))) {
        // The second trim allows a space before the star, as in "0.8 *".
        const QStringView share = t.chopped(1).trimmed();
        if (share.isEmpty())
            return star();
        if (const auto value = invariantNumber(share))
            return star(*value);
        return std::nullopt;
    }
    if (const auto value = invariantNumber(t))
        return pixels(*value);
    return std::nullopt;
}

std::optional<QList<GridLength>> GridLength::parseList(QStringView text) {
    QList<GridLength> lengths;
    for (const QStringView item : text.split(QLatin1Char(','))) {
        const auto length = parse(item);
        // One bad item rejects the whole list, and so does an empty one, as in "1*,,30".
        if (!length)
            return std::nullopt;
        lengths << *length;
    }
    return lengths;
}

QString GridLength::toString() const {
    switch (unit) {
    case Unit::Auto:
        // The stored value is not written for Auto.
        return QStringLiteral("Auto");
    case Unit::Star:
        return shortestNumber(value) + QLatin1Char('*');
    case Unit::Pixel:
        break;
    }
    return shortestNumber(value);
}

} // namespace nv::ui
