#pragma once

#include "Models/Ui/ResourceDictionary.h"

#include <QString>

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
};

} // namespace nv::ui
