#include "Views/Horoscope/Dialogs/DialogLayout.h"

#include "Views/Binding/Bind.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace nv::ui {

QPushButton* DialogLayout::button(QWidget* parent, const char* objectName, const QString& key) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setMinimumWidth(96);
    button->setAutoDefault(false);
    Bind::text(button, key);
    return button;
}

QHBoxLayout* DialogLayout::buttonRow(int topMargin, std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, topMargin, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace nv::ui
