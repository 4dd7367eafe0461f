#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

namespace nv::ui {

/// The toolbar choice of a fixed list: one item per localization key, relabelled in place on a language
/// switch so the selected index (bound to a view model) stays; 40 high, in the toolbar's font size, at
/// least `minimumWidth` wide and never narrower than its longest item.
class FixedChoiceBox {
public:
    [[nodiscard]] static QComboBox* create(const QStringList& keys, int minimumWidth,
                                           QWidget* parent = nullptr);
};

} // namespace nv::ui
