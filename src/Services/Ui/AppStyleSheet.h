#pragma once

#include "Models/Ui/ResourceDictionary.h"

#include <QString>

class QWidget;

namespace nv::ui {

/// The program's shared looks as one Qt style sheet, generated from the theme resources. Style classes
/// are the dynamic property "nvClass" (see StyleClasses), matched with [nvClass~="name"].
class AppStyleSheet {
public:
    /// The style sheet with every ${Key} of the rules replaced by the resource's value.
    /// ${Key@0.35} gives a colour resource at that opacity.
    [[nodiscard]] static QString build(const ResourceDictionary& resources);
    /// `rules` of a window's own with every ${Key} (or ${Key@0.35}) replaced as build does.
    [[nodiscard]] static QString fill(const QString& rules, const ResourceDictionary& resources);
    /// The rules before substitution.
    [[nodiscard]] static const QString& rules();

    // Dynamic properties that name a theme key (or a weight or radius) for one widget, each matched by a
    // rule of the sheet, so that a theme switch restyles the widget with no sheet of its own (ThemeBind).
    static constexpr const char* textSizeProperty = "nvTextSize";     // NvFontSize<Role>
    static constexpr const char* textInkProperty = "nvTextInk";       // a brush key
    static constexpr const char* textWeightProperty = "nvTextWeight"; // a font weight
    static constexpr const char* fillProperty = "nvFill";             // a brush key
    static constexpr const char* edgeProperty = "nvEdge";             // a brush key: a 1 px border
    static constexpr const char* radiusProperty = "nvRadius";         // px
    /// Whether the sheet has a rule for `property` (one of the above) set to `value` on `widget`'s class.
    [[nodiscard]] static bool hasBoundRule(const char* property, const QString& value, const QWidget* widget);
};

} // namespace nv::ui
