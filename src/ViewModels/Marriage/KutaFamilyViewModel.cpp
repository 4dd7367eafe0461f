/*
 * Decides which rows of one kuta family a card shows, how many it hides and what its toggle says.
 * This happens in refresh, from the expanded state, the tradition filter and the variant setting;
 * the setters of the last two do not call it, so their caller must.
 */
#include "ViewModels/Marriage/KutaFamilyViewModel.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Marriage/KutaFamilyBuilder.h"
#include "ViewModels/Kit/Command.h"

namespace nv::ui {

KutaFamilyViewModel::KutaFamilyViewModel(KutaFamilyDto family, bool isExpanded, QObject* parent)
    : ViewModelBase(parent)
    , m_family(std::move(family))
    , m_isExpanded(isExpanded) {}

QString KutaFamilyViewModel::keyOf(const KutaFamilyDto& family) {
    // Both gaps end the same way: a family without rows, and a first row without a key, give an
    // empty string.
    return family.rows.isEmpty() ? QString() : family.rows.constFirst().item.key.value_or(QString());
}

QString KutaFamilyViewModel::key() const {
    return keyOf(m_family);
}

void KutaFamilyViewModel::setIsExpanded(bool value) {
    if (value == m_isExpanded)
        return;
    emit propertyChanging(QStringLiteral("IsExpanded"));
    m_isExpanded = value;
    refresh();
    emit propertyChanged(QStringLiteral("IsExpanded"));
    emit isExpandedChanged();
}

Command* KutaFamilyViewModel::toggleCommand() {
    // Created on first request and kept, so later calls return the same object.
    if (!m_toggle)
        m_toggle = new Command([this](const QVariant&) { toggle(); }, {}, this);
    return m_toggle;
}

void KutaFamilyViewModel::refresh() {
    const QList<KutaVariantRowDto> visible = KutaFamilyBuilder::visibleRows(m_family, m_traditionFilter);
    // Collapsed, at most one row shows: of four visible rows one is shown and three are hidden,
    // while a filter that leaves none gives zero for both.
    const qsizetype shownCount =
        m_showAllVariants || m_isExpanded ? visible.size() : qMin<qsizetype>(1, visible.size());
    m_hiddenCount = int(visible.size() - shownCount);

    QList<KutaRowView> shown;
    shown.reserve(shownCount);
    for (qsizetype i = 0; i < shownCount; ++i)
        shown.append(KutaRowView{visible.at(i), m_family.name, i == 0});
    // A new list every time, so a view always redraws the card.
    emit propertyChanging(QStringLiteral("ShownRows"));
    m_shownRows = std::move(shown);
    emit propertyChanged(QStringLiteral("ShownRows"));
    emit shownRowsChanged();

    // With no visible row this is -1 and with one it is 0; neither offers a toggle.
    const int variants = int(visible.size()) - 1;
    setField(m_canToggle, !m_showAllVariants && variants > 0, "CanToggle",
             &KutaFamilyViewModel::canToggleChanged);
    QString text;
    if (m_isExpanded)
        text = LocalizationService::getString(QStringLiteral("NvString.Marriage.HideVariants"));
    else
        text = LocalizationService::format(variants == 1 ? QStringLiteral("NvString.Marriage.ShowOneVariant")
                                                         : QStringLiteral("NvString.Marriage.ShowVariants"),
                                           variants);
    setField(m_toggleText, text, "ToggleText", &KutaFamilyViewModel::toggleTextChanged);
}

} // namespace nv::ui
