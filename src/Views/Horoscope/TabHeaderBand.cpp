/*
 * Builds the head band of a table tab and hands out its row, so a tab calls build first and then
 * appends its own items through row.
 */
#include "Views/Horoscope/TabHeaderBand.h"

#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace nv::ui {

QFrame* TabHeaderBand::build(const QString& titleKey) {
    auto* band = new QFrame;
    band->setObjectName(QStringLiteral("HeaderBand"));
    StyleClasses::add(band, QStringLiteral("panelHead"));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0); // the style's padding is the band's margin
    row->setSpacing(8);
    auto* title = new QLabel;
    title->setObjectName(QStringLiteral("Title"));
    Bind::text(title, titleKey);
    title->setTextFormat(Qt::PlainText);
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return band;
}

// The cast is unchecked, so the band must come from build, which gives it a horizontal layout.
QHBoxLayout* TabHeaderBand::row(QFrame* band) {
    return static_cast<QHBoxLayout*>(band->layout());
}

} // namespace nv::ui
