#include "Views/Marriage/MarriageViewParts.h"

#include "Services/Ui/AppIcons.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace nv::ui {

QLabel* MarriageViewParts::label(const QStringList& classes, const QString& text) {
    auto* l = new QLabel;
    l->setTextFormat(Qt::PlainText);
    StyleClasses::set(l, classes);
    l->setText(text);
    return l;
}

QLabel* MarriageViewParts::localized(const QStringList& classes, const QString& key) {
    QLabel* l = label(classes);
    Bind::text(l, key);
    return l;
}

QLabel* MarriageViewParts::chipIcon(const QString& iconKey) {
    auto* l = new QLabel;
    StyleClasses::set(l, {QStringLiteral("chipIcon")});
    AppIcons::bindChipIcon(l, iconKey);
    return l;
}

QLabel* MarriageViewParts::ascendantGlyph(const QStringList& moreClasses) {
    QLabel* l = label(QStringList{QStringLiteral("ascGlyph")} + moreClasses, QStringLiteral("As"));
    return l;
}

QFrame* MarriageViewParts::rowFrame(const QStringList& classes, int spacing, QHBoxLayout** row) {
    auto* frame = new QFrame;
    StyleClasses::set(frame, classes);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    *row = layout;
    return frame;
}

QFrame* MarriageViewParts::pill(const QString& text) {
    QHBoxLayout* row = nullptr;
    QFrame* frame = rowFrame({QStringLiteral("resultPill")}, 0, &row);
    frame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    row->addWidget(label({}, text));
    return frame;
}

void MarriageViewParts::setPillLevel(QFrame* pill, bool veryGood, bool good, bool bad, bool veryBad) {
    QStringList classes{QStringLiteral("resultPill")};
    if (veryGood)
        classes << QStringLiteral("veryGood");
    if (good)
        classes << QStringLiteral("good");
    if (bad)
        classes << QStringLiteral("bad");
    if (veryBad)
        classes << QStringLiteral("veryBad");
    StyleClasses::set(pill, classes);
}

QFrame* MarriageViewParts::roleBadge(const QString& key) {
    QHBoxLayout* row = nullptr;
    QFrame* badge = rowFrame({QStringLiteral("roleBadge")}, 0, &row);
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    row->addWidget(localized({}, key));
    return badge;
}

} // namespace nv::ui
