/*
 * Builds the labels once in the constructor and afterwards only changes their texts. The helper
 * field() puts a heading over a value label and hands that label back through its second argument,
 * which is how the constructor fills the member pointers. setDetails() then writes to those
 * labels, for a person and for no person alike.
 */
#include "Views/Marriage/PersonDetailsWidget.h"

#include "Views/Controls/FlowLayout.h"
#include "Views/Marriage/MarriageViewParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nv::ui {

namespace {
using Parts = MarriageViewParts;

// A label line over a value, at least 150 wide.
QWidget* field(QWidget* labelLine, QLabel** value) {
    // The box has no parent yet. It is owned only once the caller adds it to a layout that belongs
    // to a widget.
    auto* box = new QWidget;
    box->setMinimumWidth(150);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(labelLine);
    *value = Parts::label({QStringLiteral("fieldValue")});
    (*value)->setWordWrap(true);
    v->addWidget(*value);
    return box;
}

QWidget* iconLine(QWidget* icon, const QString& key) {
    auto* line = new QWidget;
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(icon);
    h->addWidget(Parts::localized({QStringLiteral("fieldLabel")}, key));
    h->addStretch();
    return line;
}
} // namespace

PersonDetailsWidget::PersonDetailsWidget(QWidget* parent)
    : QWidget(parent) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    m_name = Parts::label({QStringLiteral("kutaName")});
    m_name->setWordWrap(true);
    stack->addWidget(m_name);

    auto* fields = new FlowLayout(20, 8);
    fields->addWidget(
        field(Parts::localized({QStringLiteral("fieldLabel")}, QStringLiteral("NvString.Marriage.Card.Born")), &m_born));
    // The whole box is kept, not just its value label, so that the heading can be hidden together
    // with an absent place.
    m_placeField =
        field(Parts::localized({QStringLiteral("fieldLabel")}, QStringLiteral("NvString.Marriage.Card.Place")), &m_place);
    fields->addWidget(m_placeField);
    // The Moon icons take the muted colour the labels have.
    QLabel* moon1 = Parts::chipIcon(QStringLiteral("NvIconMoon"));
    // A widget can sit in only one place, so each Moon line needs an icon of its own.
    QLabel* moon2 = Parts::chipIcon(QStringLiteral("NvIconMoon"));
    fields->addWidget(field(iconLine(moon1, QStringLiteral("NvString.Marriage.MoonNakshatra")), &m_nakshatra));
    fields->addWidget(field(iconLine(moon2, QStringLiteral("NvString.Marriage.MoonRashi")), &m_rashi));
    fields->addWidget(field(iconLine(Parts::ascendantGlyph({QStringLiteral("fieldLabel")}),
                                     QStringLiteral("NvString.Marriage.Ref.Ascendant")),
                            &m_ascendant));
    stack->addLayout(fields);
    // Must stay last: it writes to labels that have no value before the lines above create them.
    setDetails(std::nullopt);
}

void PersonDetailsWidget::setDetails(const std::optional<MarriagePersonDetailsDto>& details) {
    // No details become a default-constructed record, so clearing takes the same path as filling
    // and no old text stays behind.
    const MarriagePersonDetailsDto d = details.value_or(MarriagePersonDetailsDto{});
    m_name->setText(d.name);
    m_born->setText(d.bornText);
    m_place->setText(d.placeText);
    m_placeField->setVisible(d.hasPlace());
    m_nakshatra->setText(d.moonNakshatra);
    m_rashi->setText(d.moonRashi);
    m_ascendant->setText(d.ascendant);
}

} // namespace nv::ui
