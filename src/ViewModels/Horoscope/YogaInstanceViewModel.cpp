/*
 * Turns each new result into a list of yoga rows and selects the first. The detail text is not
 * stored but worked out on request from the selection, so a new selection and a language change
 * both announce it.
 */
#include "ViewModels/Horoscope/YogaInstanceViewModel.h"

#include "Services/Localization/LocalizationService.h"

namespace nv::ui {

YogaInstanceViewModel::YogaInstanceViewModel(QObject* parent)
    : ViewModelBase(parent) {
    // With no detail to show, selectedYogaDetail returns a localized prompt, so views must read it
    // again in the new language.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        notifyChanged("SelectedYogaDetail");
        emit selectedYogaChanged();
    });
}

void YogaInstanceViewModel::setSelectedYoga(const std::optional<YogaSummaryRow>& yoga) {
    if (!setField(m_selectedYoga, yoga, "SelectedYoga"))
        return;
    notifyChanged("SelectedYogaDetail");
    emit selectedYogaChanged();
}

QString YogaInstanceViewModel::selectedYogaDetail() const {
    if (m_selectedYoga && m_selectedYoga->detail)
        return *m_selectedYoga->detail;
    return LocalizationService::getString(QStringLiteral("NvString.Main.Value.SelectYogaPrompt"));
}

QList<YogaSummaryRow> YogaInstanceViewModel::rasiYogaRows(const TathKalaCalculationResult* result) {
    QList<YogaSummaryRow> rows;
    if (result && result->rashiTables && result->rashiTables->yogas) {
        for (const YogaResult& yoga : *result->rashiTables->yogas)
            rows.append({yoga.name, yoga.description});
    }
    // Also reached for a null result or missing tables, so the returned list has at least one row;
    // updateFromResult relies on that.
    if (rows.isEmpty())
        rows.append({LocalizationService::getString(QStringLiteral("NvString.Main.Value.NoYogasFound")),
                     LocalizationService::getString(QStringLiteral("NvString.Main.Value.NoYogasFoundDetail"))});
    return rows;
}

void YogaInstanceViewModel::updateFromResult(Result result) {
    m_result = std::move(result);
    if (setField(m_yogaRows, rasiYogaRows(m_result.get()), "YogaRows"))
        emit yogaRowsChanged();
    // constFirst needs a list that is not empty, which rasiYogaRows guarantees. The rows are
    // replaced first, so the selection comes from the new list.
    setSelectedYoga(m_yogaRows.constFirst());
}

} // namespace nv::ui
