/*
 * Shows a title and a description in one of two layouts: a row at least 40 high for a toolbar, or
 * a centred column for a view.
 */
#include "Views/Placeholders/PlaceholderView.h"

#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/WrappingLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nv::ui {

PlaceholderView::PlaceholderView(const QString& name, const QString& description, bool toolbar,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    auto* title = new QLabel(name);
    QLabel* text = toolbar ? new QLabel(description) : new WrappingLabel(description);
    ThemeBind::text(title, QStringLiteral("NvFontSizeControl"), QStringLiteral("NvTextPrimaryBrush"), 600);
    ThemeBind::text(text, QStringLiteral("NvFontSizeStatus"), QStringLiteral("NvTextMutedBrush"));
    if (toolbar) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 8, 4);
        row->setSpacing(12);
        row->addWidget(title);
        row->addWidget(text, 1);
        setMinimumHeight(40);
        // A widget takes only one top-level layout, so the toolbar case must leave before the
        // column is made.
        return;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    // The stretches of 1 and 2 share the spare height, so 300 spare pixels put 100 above the text
    // and 200 below it.
    column->addStretch(1);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(text);
    column->addStretch(2);
    text->setAlignment(Qt::AlignHCenter);
}

} // namespace nv::ui
