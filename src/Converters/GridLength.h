#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace nv::ui {

/// A column or row size: sized to its content ("Auto"), a fixed number of pixels, or a share of the
/// space left ("star").
///
/// Text form, in the invariant culture: "Auto" in any letter case; a number of pixels such as "30" or
/// "87.5"; a star share such as "0.8*", where a bare "*" is a share of 1. Written back as "Auto", the
/// shortest number that reads back the same value, or that number followed by "*" (so "1*", never "*").
struct GridLength {
    enum class Unit { Auto, Pixel, Star };
    double value = 0;
    Unit unit = Unit::Pixel;

    /// No table column is drawn narrower than this, whatever its length says.
    static constexpr double minimumColumnWidth = 24;

    [[nodiscard]] static GridLength automatic() { return {1, Unit::Auto}; }
    [[nodiscard]] static GridLength pixels(double value) { return {value, Unit::Pixel}; }
    [[nodiscard]] static GridLength star(double share = 1) { return {share, Unit::Star}; }

    /// None for anything that is not one length (negative or non-finite numbers included).
    [[nodiscard]] static std::optional<GridLength> parse(QStringView text);
    /// A comma-separated list; none when any item does not parse.
    [[nodiscard]] static std::optional<QList<GridLength>> parseList(QStringView text);
    [[nodiscard]] QString toString() const;

    bool operator==(const GridLength&) const = default;
};

} // namespace nv::ui
