/*
 * Turns loosely typed bound values into brushes, flags, grid lengths and text. Converters that
 * need a certain type test the variant's exact type id and fall back to a neutral result such as
 * transparent or false, without trying a conversion. Brushes and colours are looked up in the
 * theme's resources on each call, so a returned brush does not follow a later theme change. The
 * width converters take their thresholds from numberParameter, which depends on the current
 * culture.
 */
#include "Converters/ValueConverters.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Ui/UiThemeManager.h"

#include <QHash>
#include <QLinearGradient>
#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace nv::ui {

namespace {

// White at zero alpha, which does not compare equal to Qt::transparent (black at zero alpha).
const QColor transparent(255, 255, 255, 0);
const QColor teal(0, 128, 128);
const QColor grey(128, 128, 128);

/// A theme resource that holds a brush, if the theme has written it.
std::optional<QBrush> themeBrush(const QString& key) {
    // An entry of another type, such as a QColor, counts as absent; the caller then picks its own
    // fallback.
    const QVariant v = UiThemeManager::resources().value(key);
    if (v.typeId() != QMetaType::QBrush)
        return std::nullopt;
    return v.value<QBrush>();
}

std::optional<QColor> themeColour(const QString& key) {
    const QVariant v = UiThemeManager::resources().value(key);
    if (v.typeId() != QMetaType::QColor)
        return std::nullopt;
    return v.value<QColor>();
}

// Exact test: an int or a numeric string is no double here, so greaterThan with an int 300 and
// "220" is false.
bool isDouble(const QVariant& v) {
    return v.typeId() == QMetaType::Double;
}

} // namespace

// Parses the parameter's text by the current culture's rules: "1.500" is 1.5 in an English culture
// and 1500 in a German one. Text that does not parse as a whole gives none.
std::optional<double> ValueConverters::numberParameter(const QVariant& parameter) {
    if (!parameter.isValid() || parameter.isNull())
        return std::nullopt;
    const QString text = parameter.toString().trimmed();
    bool ok = false;
    const double value = QLocale(LocalizationService::currentCulture()).toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// True also ends up transparent when the theme has no NvSelectedRowBrush.
QBrush ValueConverters::boolToAccentBackground(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool && value.toBool())
        if (auto brush = themeBrush(QStringLiteral("NvSelectedRowBrush")))
            return *brush;
    return QBrush(transparent);
}

// Expects the name first and the width second; with fewer values the row shows. Against the
// default 220, a nameless row shows at width 180 and hides at 300. A width that is not a double
// counts as 0.
bool ValueConverters::boundaryRowVisibility(const QVariantList& values, const QVariant& parameter) {
    if (values.size() < 2)
        return true;
    const QVariant& name = values.at(0);
    const double width = isDouble(values.at(1)) ? values.at(1).toDouble() : 0.0;
    const double threshold = numberParameter(parameter).value_or(220.0);
    if (name.typeId() == QMetaType::QString && !name.toString().isEmpty())
        return true;
    return width <= threshold; // false for NaN
}

// Not the negation of lessThan: both are false for equal numbers, NaN, or a threshold that cannot
// be read.
bool ValueConverters::greaterThan(const QVariant& value, const QVariant& parameter) {
    const auto threshold = numberParameter(parameter);
    return isDouble(value) && threshold && value.toDouble() > *threshold;
}

bool ValueConverters::lessThan(const QVariant& value, const QVariant& parameter) {
    const auto threshold = numberParameter(parameter);
    return isDouble(value) && threshold && value.toDouble() < *threshold;
}

// The comparison is strict, so a width equal to the threshold collapses to 0 pixels, as does one
// that cannot be compared.
GridLength ValueConverters::widthToGridLength(const QVariant& value, const QVariant& parameter) {
    if (greaterThan(value, parameter))
        return {1, GridLength::Unit::Star};
    return {0, GridLength::Unit::Pixel};
}

QBrush ValueConverters::dasaProgressForeground(const QVariant& value) {
    if (isDouble(value) && value.toDouble() > 0) {
        const double p = value.toDouble();
        const QColor accent = themeColour(QStringLiteral("NvAccentColor")).value_or(teal);
        const QColor muted = themeColour(QStringLiteral("NvTextMutedColor")).value_or(grey);
        // In ObjectMode the coordinates run from 0 to 1 over the painted object, so the gradient
        // spans its width from left to right whatever its size.
        QLinearGradient gradient(0, 0, 1, 0);
        gradient.setCoordinateMode(QGradient::ObjectMode);
        // Qt keeps one stop per position, so the accent starts at the next representable offset:
        // still a hard edge at p.
        const double edge = std::min(p, 1.0);
        // For p = 0.25, muted covers 0 to 0.25 and accent runs from the next double to 1. For p of
        // 1 or more the accent stops are skipped, because one set at 1.0 would replace the muted
        // stop there.
        gradient.setColorAt(0.0, muted);
        gradient.setColorAt(edge, muted);
        if (edge < 1.0) {
            gradient.setColorAt(std::nextafter(edge, 2.0), accent);
            gradient.setColorAt(1.0, accent);
        }
        return QBrush(gradient);
    }
    // Reached for zero, negative, NaN and non-double values.
    return themeBrush(QStringLiteral("NvAccentBrush")).value_or(QBrush(teal));
}

// Compares text forms, so case matters and a value held as a plain int is compared by its digits.
bool ValueConverters::enumToBool(const QVariant& value, const QVariant& parameter) {
    if (!value.isValid() || !parameter.isValid() || value.isNull() || parameter.isNull())
        return false;
    return value.toString() == parameter.toString();
}

// A false value gives none, because an option being switched off does not tell which member was
// chosen instead.
std::optional<int> ValueConverters::enumToBoolBack(const QVariant& value, const QVariant& parameter,
                                                   const QMetaEnum& enumeration) {
    if (value.typeId() != QMetaType::Bool || !value.toBool() || !parameter.isValid() || parameter.isNull())
        return std::nullopt;
    bool ok = false;
    // keyToValue returns -1 for an unknown key, which could also be a real member's value, so only
    // ok tells them apart.
    const int member = enumeration.keyToValue(parameter.toString().toLatin1().constData(), &ok);
    if (!ok)
        throw std::invalid_argument("Requested value '" + parameter.toString().toStdString() +
                                    "' was not found.");
    return member;
}

// Takes the forms QColor::fromString knows: "#RRGGBB", "#AARRGGBB" with alpha first, or a name
// such as "teal".
QBrush ValueConverters::hexToBrush(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        const QColor colour = QColor::fromString(value.toString());
        if (colour.isValid())
            return QBrush(colour);
    }
    return QBrush(transparent);
}

QBrush ValueConverters::planetStatusToBrush(const QVariant& value, const QVariant& parameter) {
    // Built once, on the first call. Keys are lower-cased here and the status is lower-cased at
    // lookup, so case does not matter; both sides must stay that way.
    static const QHash<QString, QString> roles = [] {
        QHash<QString, QString> table;
        const std::pair<const char*, const char*> entries[] = {
            {"Exalted", "Gold"},    {"Uccha", "Gold"},  {"Moolatrikona", "Gold"}, {"Own", "Leaf"},
            {"Swakshetra", "Leaf"}, {"Friend", "Leaf"}, {"Debilitated", "Rose"},  {"Neecha", "Rose"},
            {"Enemy", "Rose"},      {"Marana", "Rose"}, {"Vriddha", "Violet"},    {"Bala", "Accent"},
            {"Kumara", "Accent"},   {"Yuva", "Accent"}, {"Prabuda", "Leaf"},
        };
        for (const auto& [word, role] : entries)
            table.insert(QString::fromLatin1(word).toLower(), QString::fromLatin1(role));
        return table;
    }();
    if (value.typeId() != QMetaType::QString || value.toString().trimmed().isEmpty())
        return QBrush(transparent);
    const auto role = roles.constFind(value.toString().toLower());
    if (role == roles.constEnd())
        return QBrush(transparent);
    const bool foreground =
        parameter.typeId() == QMetaType::QString && parameter.toString() == QLatin1String("Foreground");
    // "Exalted" has the role Gold and gives NvGoldTintBrush, or NvGoldBrush for "Foreground". A
    // new role needs both brushes in the theme, or its words turn transparent.
    const QString key =
        QStringLiteral("Nv") + *role + (foreground ? QStringLiteral("Brush") : QStringLiteral("TintBrush"));
    return themeBrush(key).value_or(QBrush(transparent));
}

bool ValueConverters::stringNotEmpty(const QVariant& value) {
    return value.typeId() == QMetaType::QString && !value.toString().trimmed().isEmpty();
}

// Only a QDateTime is formatted; a plain QDate comes back unchanged.
QVariant ValueConverters::localizedDate(const QVariant& value, const QVariant& parameter) {
    if (value.typeId() != QMetaType::QDateTime)
        return value;
    const QDateTime dateTime = value.toDateTime();
    const bool shortForm =
        parameter.typeId() == QMetaType::QString && parameter.toString() == QLatin1String("short");
    return shortForm ? nv::LocalizedDateFormatter::formatShortDate(dateTime)
                     : nv::LocalizedDateFormatter::formatDate(dateTime);
}

} // namespace nv::ui
