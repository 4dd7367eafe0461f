/*
 * Creates the labels, frames, pills and badges shared by the marriage views, each marked with
 * style classes from which the style sheet gives it its look. The larger pieces are put together
 * from the smaller: pill() and roleBadge() fill a rowFrame() with a label(). The functions keep no
 * state, and a widget made without a parent belongs to the caller until a layout or parent takes
 * it. pillClasses() and pillColors() describe the same levels twice, once for widgets and once for
 * drawing, and have to be changed together.
 */
#include "Views/Marriage/MarriageViewParts.h"

#include "Services/Ui/AppIcons.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace nv::ui {

QLabel* MarriageViewParts::label(const QStringList& classes, const QString& text, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    StyleClasses::set(l, classes);
    l->setText(text);
    return l;
}

QLabel* MarriageViewParts::localized(const QStringList& classes, const QString& key, QWidget* parent) {
    QLabel* l = label(classes, {}, parent);
    Bind::text(l, key);
    return l;
}

QLabel* MarriageViewParts::chipIcon(const QString& iconKey, QWidget* parent) {
    auto* l = new QLabel(parent);
    StyleClasses::set(l, {QStringLiteral("chipIcon")});
    AppIcons::bindChipIcon(l, iconKey);
    return l;
}

QLabel* MarriageViewParts::ascendantGlyph(const QStringList& moreClasses, QWidget* parent) {
    return label(QStringList{QStringLiteral("ascGlyph")} + moreClasses, QStringLiteral("As"), parent);
}

// The row is handed back through `row`, which must not be null. The layout belongs to the frame,
// so the caller only adds to it and never deletes it.
QFrame* MarriageViewParts::rowFrame(const QStringList& classes, int spacing, QHBoxLayout** row,
                                    QWidget* parent) {
    auto* frame = new QFrame(parent);
    StyleClasses::set(frame, classes);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    *row = layout;
    return frame;
}

QFrame* MarriageViewParts::pill(const QString& text, QWidget* parent) {
    QHBoxLayout* row = nullptr;
    QFrame* frame = rowFrame({QStringLiteral("resultPill")}, 0, &row, parent);
    // Maximum keeps the pill from growing past its text when its layout has width to spare.
    frame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    row->addWidget(label({}, text, frame));
    return frame;
}

// Replaces the whole class list rather than adding to it, so a level set earlier leaves nothing
// behind.
void MarriageViewParts::setPillLevel(QFrame* pill, bool veryGood, bool good, bool bad, bool veryBad) {
    StyleClasses::set(pill, pillClasses(veryGood, good, bad, veryBad));
}

QStringList MarriageViewParts::pillClasses(bool veryGood, bool good, bool bad, bool veryBad) {
    QStringList classes{QStringLiteral("resultPill")};
    if (veryGood)
        classes << QStringLiteral("veryGood");
    if (good)
        classes << QStringLiteral("good");
    if (bad)
        classes << QStringLiteral("bad");
    if (veryBad)
        classes << QStringLiteral("veryBad");
    return classes;
}

// Unlike the class list, which can carry several flags, one colour set has to win. The strong
// verdicts are tested first, then good before bad: good and bad together give the leaf tint, and
// no flag at all gives the neutral control colours.
MarriageViewParts::PillColors MarriageViewParts::pillColors(bool veryGood, bool good, bool bad,
                                                            bool veryBad) {
    const auto color = [](const char* key) { return UiThemeManager::color(QString::fromLatin1(key)); };
    // As the style sheet's resultPill rules read: a very good or very bad verdict is a solid pill.
    if (veryGood)
        return {color("NvLeafBrush"), color("NvLeafBrush"), color("NvPanelBackgroundBrush")};
    if (veryBad)
        return {color("NvRoseBrush"), color("NvRoseBrush"), color("NvPanelBackgroundBrush")};
    if (good)
        return {color("NvLeafTintBrush"), color("NvLeafBrush"), color("NvLeafBrush")};
    if (bad)
        return {color("NvRoseTintBrush"), color("NvRoseBrush"), color("NvRoseBrush")};
    return {color("NvControlBackgroundBrush"), color("NvBorderBrush"), color("NvTextPrimaryBrush")};
}

QFrame* MarriageViewParts::roleBadge(const QString& key, QWidget* parent) {
    QHBoxLayout* row = nullptr;
    QFrame* badge = rowFrame({QStringLiteral("roleBadge")}, 0, &row, parent);
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    row->addWidget(localized({}, key, badge));
    return badge;
}

} // namespace nv::ui
