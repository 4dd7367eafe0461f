#pragma once

#include "Converters/GridLength.h"

#include <QBrush>
#include <QMetaEnum>
#include <QString>
#include <QVariant>

#include <optional>

namespace nv::ui {

/// Small conversions that views apply to bound values: brushes from flags and status words, width
/// thresholds, colour texts and the dasa progress gradient. Every function returns a usable value
/// for any input; brushes come from the applied theme.
class ValueConverters {
public:
    /// The selected-row brush for true, transparent for anything else.
    [[nodiscard]] static QBrush boolToAccentBackground(const QVariant& value);
    /// Whether a dasa boundary row shows: when it has a name, or the width is at most the threshold (default
    /// 220).
    [[nodiscard]] static bool boundaryRowVisibility(const QVariantList& values,
                                                    const QVariant& parameter = {});
    /// value > parameter for a double value and a numeric parameter; false otherwise.
    [[nodiscard]] static bool greaterThan(const QVariant& value, const QVariant& parameter);
    [[nodiscard]] static bool lessThan(const QVariant& value, const QVariant& parameter);
    /// One star when the width is above the threshold, else 0 pixels.
    [[nodiscard]] static GridLength widthToGridLength(const QVariant& value, const QVariant& parameter);
    /// For a fraction p > 0, muted up to p and accent from p on; else the accent brush.
    [[nodiscard]] static QBrush dasaProgressForeground(const QVariant& value);
    [[nodiscard]] static bool enumToBool(const QVariant& value, const QVariant& parameter);
    /// The member of `enumeration` named by `parameter` when `value` is true; none leaves the source as it
    /// is. std::invalid_argument when the enumeration has no such member.
    [[nodiscard]] static std::optional<int> enumToBoolBack(const QVariant& value, const QVariant& parameter,
                                                           const QMetaEnum& enumeration);
    /// A solid brush of a colour text, transparent when the text is no colour.
    [[nodiscard]] static QBrush hexToBrush(const QVariant& value);
    /// The tint brush of a planet status word's role, or with parameter "Foreground" the role's own brush.
    [[nodiscard]] static QBrush planetStatusToBrush(const QVariant& value, const QVariant& parameter = {});
    [[nodiscard]] static bool stringNotEmpty(const QVariant& value);
    /// A date and time as localized text ("short": the numeric short form); any other value unchanged.
    [[nodiscard]] static QVariant localizedDate(const QVariant& value, const QVariant& parameter = {});

    /// The parameter read as a number in the current culture, when it is one.
    [[nodiscard]] static std::optional<double> numberParameter(const QVariant& parameter);
};

} // namespace nv::ui
