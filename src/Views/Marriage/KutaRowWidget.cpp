#include "Views/Marriage/KutaRowWidget.h"

#include "Controls/Marriage/KutaMarkerControl.h"
#include "Controls/Marriage/TraditionFlagControl.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Marriage/MarriageViewParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nv::ui {

namespace {
using Parts = MarriageViewParts;

QFrame* chip(QHBoxLayout** row, QWidget* parent) {
    return Parts::rowFrame({QStringLiteral("methodChip")}, 6, row, parent);
}
} // namespace

KutaRowWidget::KutaRowWidget(const KutaRowView& view, QWidget* parent)
    : QFrame(parent)
    , m_row(view) {
    const KutaVariantRowDto& row = view.row;
    StyleClasses::set(this, view.isVariantRow() ? QStringList{QStringLiteral("kutaRow"), QStringLiteral("variant")}
                                                : QStringList{QStringLiteral("kutaRow")});
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(12);
    grid->setColumnMinimumWidth(0, 24);
    grid->setColumnStretch(1, 1);

    if (row.showDefaultMarker() || row.showVariantMarker()) {
        const bool isDefault = row.showDefaultMarker();
        m_marker = new KutaMarkerControl(
            isDefault ? KutaMarkerControl::Kind::Default : KutaMarkerControl::Kind::Variant, this);
        Bind::toolTip(m_marker, isDefault ? QStringLiteral("NvString.Marriage.Legend.Default")
                                          : QStringLiteral("NvString.Marriage.Legend.Variant"));
        grid->addWidget(m_marker, 0, 0, Qt::AlignCenter);
    }

    auto* details = new QVBoxLayout;
    details->setSpacing(4);
    auto* chips = new FlowLayout(8, 4);
    if (view.isHead)
        chips->addWidget(Parts::label({QStringLiteral("kutaName")}, view.familyName, this));
    if (row.hasTradition()) {
        QHBoxLayout* r = nullptr;
        QFrame* c = chip(&r, this);
        c->setObjectName(QStringLiteral("traditionChip"));
        r->addWidget(new TraditionFlagControl(row.item.tradition, c));
        r->addWidget(Parts::label({}, view.traditionText(), c));
        chips->addWidget(c);
    }
    if (row.hasReference()) {
        QHBoxLayout* r = nullptr;
        QFrame* c = chip(&r, this);
        c->setObjectName(QStringLiteral("referenceChip"));
        if (row.isMoonReference())
            r->addWidget(Parts::chipIcon(QStringLiteral("NvIconMoon"), c));
        if (row.isAscendantReference())
            r->addWidget(Parts::ascendantGlyph({}, c));
        r->addWidget(Parts::label({}, row.referenceText, c));
        chips->addWidget(c);
    }
    if (row.hasCountedFrom()) {
        QHBoxLayout* r = nullptr;
        QFrame* c = chip(&r, this);
        c->setObjectName(QStringLiteral("countedFromChip"));
        r->addWidget(Parts::label({}, row.countedFromText, c));
        chips->addWidget(c);
    }
    details->addLayout(chips);

    auto* values = new FlowLayout(18, 2);
    const auto value = [&](const QString& key, const std::optional<QString>& text) {
        auto* pair = new QWidget(this);
        auto* h = new QHBoxLayout(pair);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        h->addWidget(Parts::localized({QStringLiteral("fieldLabel")}, key, pair));
        h->addWidget(Parts::label({QStringLiteral("fieldValue")}, text.value_or(QString()), pair));
        values->addWidget(pair);
    };
    value(QStringLiteral("NvString.Marriage.GirlShort"), row.item.girlDisplay);
    value(QStringLiteral("NvString.Marriage.BoyShort"), row.item.boyDisplay);
    details->addLayout(values);
    if (view.hasReason()) {
        QLabel* reason = Parts::label({QStringLiteral("fieldLabel")}, *row.item.reasonText, this);
        reason->setWordWrap(true);
        details->addWidget(reason);
    }
    grid->addLayout(details, 0, 1);

    auto* verdict = new QVBoxLayout;
    verdict->setSpacing(4);
    verdict->setAlignment(Qt::AlignVCenter);
    m_pill = Parts::pill(row.resultLabel(), this);
    Parts::setPillLevel(m_pill, row.isVeryGood(), row.isGood(), row.isBad(), row.isVeryBad());
    verdict->addWidget(m_pill, 0, Qt::AlignRight);
    if (row.hasPoints()) {
        QLabel* points = Parts::label({QStringLiteral("fieldLabel")}, row.pointsText, this);
        points->setObjectName(QStringLiteral("pointsLine"));
        points->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        verdict->addWidget(points);
    }
    grid->addLayout(verdict, 0, 2, Qt::AlignVCenter);
}

} // namespace nv::ui
