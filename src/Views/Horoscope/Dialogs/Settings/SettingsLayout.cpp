#include "Views/Horoscope/Dialogs/Settings/SettingsLayout.h"

#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/WrappingLabel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nv::ui {

QVBoxLayout* SettingsLayout::page(QScrollArea* scroll) {
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("SettingsPageContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    scroll->setWidget(content);
    return column;
}

QVBoxLayout* SettingsLayout::section(QVBoxLayout* column, const QString& headerKey) {
    auto* box = new QFrame(column->parentWidget());
    StyleClasses::add(box, QStringLiteral("Section"));
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(12);
    auto* title = new QLabel(box);
    title->setObjectName(QStringLiteral("SectionHeader"));
    StyleClasses::add(title, QStringLiteral("SectionHeader"));
    Bind::text(title, headerKey);
    stack->addWidget(title);
    column->addWidget(box);
    return stack;
}

QGridLayout* SettingsLayout::fieldGrid(QVBoxLayout* section, int labelWidth) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(10);
    grid->setHorizontalSpacing(12);
    grid->setColumnMinimumWidth(0, labelWidth);
    grid->setColumnStretch(1, 1);
    section->addLayout(grid);
    return grid;
}

QLabel* SettingsLayout::label(QGridLayout* grid, int row, const QString& key) {
    auto* text = new WrappingLabel(QString(), grid->parentWidget());
    // The column keeps its width whatever the language; a longer text wraps instead of pushing the lists.
    text->setFixedWidth(grid->columnMinimumWidth(0));
    Bind::text(text, key);
    grid->addWidget(text, row, 0, Qt::AlignVCenter);
    return text;
}

QComboBox* SettingsLayout::comboBox(QGridLayout* grid, int row, const char* objectName) {
    auto* box = new QComboBox(grid->parentWidget());
    if (objectName)
        box->setObjectName(QLatin1String(objectName));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    // A long row may not fit the closed list; its whole text is a pointer's rest away.
    QObject::connect(box, &QComboBox::currentTextChanged, box, &QWidget::setToolTip);
    grid->addWidget(box, row, 1);
    return box;
}

void SettingsLayout::fitPopupToRows(QComboBox* box) {
    QAbstractItemView* view = box->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() + 24);
}

QPushButton* SettingsLayout::resetButton(QVBoxLayout* column, const char* objectName, const QString& key) {
    auto* reset = new QPushButton(column->parentWidget());
    reset->setObjectName(QLatin1String(objectName));
    reset->setAutoDefault(false);
    Bind::text(reset, key);
    column->addWidget(reset, 0, Qt::AlignLeft);
    column->addSpacing(8);
    return reset;
}

QGridLayout* SettingsLayout::listColumns(QWidget* owner, std::initializer_list<int> widths, int spacing) {
    auto* grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(spacing);
    int column = 0;
    for (const int width : widths) {
        if (width > 0)
            grid->setColumnMinimumWidth(column, width);
        else
            grid->setColumnStretch(column, 1);
        ++column;
    }
    return grid;
}

QWidget* SettingsLayout::listHeading(QVBoxLayout* section, const char* objectName,
                                     std::initializer_list<int> widths,
                                     std::initializer_list<const char*> keys) {
    auto* heading = new QWidget(section->parentWidget());
    heading->setObjectName(QLatin1String(objectName));
    QGridLayout* grid = listColumns(heading, widths, 12);
    grid->setContentsMargins(0, 0, 0, 4);
    int column = 0;
    for (const char* key : keys) {
        auto* head = new QLabel(heading);
        Bind::text(head, QLatin1String(key));
        ThemeBind::text(head, QString(), QString(), 600);
        grid->addWidget(head, 0, column++);
    }
    section->addWidget(heading);
    return heading;
}

} // namespace nv::ui
