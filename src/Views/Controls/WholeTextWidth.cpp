#include "Views/Controls/WholeTextWidth.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>

namespace nv::ui {

namespace {

// The frame, arrow and padding do not grow with the box: read at any width, they hold at all.
constexpr int nominalWidth = 1000;

} // namespace

int WholeTextWidth::comboBox(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.rect = QRect(0, 0, nominalWidth, std::max(box->height(), 1));
    const int chrome =
        nominalWidth -
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
    int widest = 0;
    for (int row = 0; row < box->count(); ++row) {
        const int icon = box->itemIcon(row).isNull() ? 0 : box->iconSize().width() + 4;
        widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(row)) + icon);
    }
    return widest + chrome + 1;
}

int WholeTextWidth::lineEdit(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = QRect(0, 0, nominalWidth, std::max(edit->height(), 1));
    const QMargins margins = edit->textMargins();
    // The line box keeps two pixels each side of its text.
    const int chrome = nominalWidth -
                       edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() +
                       margins.left() + margins.right() + 4;
    const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
    return edit->fontMetrics().horizontalAdvance(text) + chrome + 1;
}

} // namespace nv::ui
