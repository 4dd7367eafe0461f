/*
 * Narrows the table of print options to one category, tracks the selected option, and turns a
 * confirmation into a stored result plus a close request. The constructor picks the category,
 * filters, and then selects, in that order because the selection is normally drawn from the
 * filtered list. Later selectCategory follows the same path, while previewOption and exportOption
 * select and confirm in one go. Both kinds of confirmation end in confirm, which is the one place
 * that writes the result.
 */
#include "ViewModels/Printing/PrintSelectionViewModel.h"

#include "ViewModels/Kit/Command.h"

namespace nv::ui {

namespace {

// The index counts in the whole table, not in the filtered list, so a card keeps its index
// whichever category is shown. A parameter that is no number, or lies outside the table, gives no
// option.
std::optional<PrintSelectionOption> optionAt(const QVariant& parameter) {
    bool ok = false;
    const int index = parameter.toInt(&ok);
    const QList<PrintSelectionOption>& all = PrintSelectionOption::all();
    if (!ok || index < 0 || index >= all.size())
        return std::nullopt;
    return all.at(index);
}

} // namespace

PrintSelectionViewModel::PrintSelectionViewModel(AppModule module, std::optional<AppTab> tab,
                                                 std::optional<PrintDocumentType> preferred, QObject* parent)
    : ViewModelBase(parent) {
    // The module outranks the tab: Marriage wins whatever tab is passed, and the tab is looked at
    // only for other modules.
    if (module == AppModule::Marriage)
        m_selectedCategory = QStringLiteral("Marriage");
    else if (tab == AppTab::Kp)
        m_selectedCategory = QStringLiteral("KP");
    else if (tab == AppTab::AshtakaVarga || tab == AppTab::Charts || tab == AppTab::Sripati)
        m_selectedCategory = QStringLiteral("Specialized");
    else
        m_selectedCategory = QStringLiteral("All");
    updateFilteredOptions();

    std::optional<PrintSelectionOption> initial;
    if (preferred) {
        // The preferred kind is chosen even when the category hides its card.
        for (const PrintSelectionOption& option : PrintSelectionOption::all())
            if (option.documentType == *preferred) {
                initial = option;
                break;
            }
        // A preferred kind absent from the table falls back to the first listed card, without
        // looking for a recommended one.
        if (!initial && !m_filteredOptions.isEmpty())
            initial = m_filteredOptions.constFirst();
    } else {
        initial = firstRecommended(m_filteredOptions);
    }
    m_selectedOption = initial;
}

void PrintSelectionViewModel::setSelectedCategory(const QString& category) {
    setField(m_selectedCategory, category, "selectedCategory",
             &PrintSelectionViewModel::selectedCategoryChanged);
}

void PrintSelectionViewModel::setSelectedOption(const std::optional<PrintSelectionOption>& option) {
    setField(m_selectedOption, option, "selectedOption", &PrintSelectionViewModel::selectedOptionChanged);
}

// The first recommended card wins; without one the first card of the list is taken, and an empty
// list gives no selection.
std::optional<PrintSelectionOption>
PrintSelectionViewModel::firstRecommended(const QList<PrintSelectionOption>& list) {
    for (const PrintSelectionOption& option : list)
        if (option.isRecommended)
            return option;
    if (list.isEmpty())
        return std::nullopt;
    return list.constFirst();
}

void PrintSelectionViewModel::updateFilteredOptions() {
    // The key stays empty for "All" and for an unknown identifier, and an empty key lets every
    // option through, marriage ones included. "Marriage" is matched by the option's module instead
    // of by a key.
    QString categoryKey;
    if (m_selectedCategory == QLatin1String("Horoscope"))
        categoryKey = QStringLiteral("NvString.Print.Category.Horoscope");
    else if (m_selectedCategory == QLatin1String("KP"))
        categoryKey = QStringLiteral("NvString.Print.Category.Kp");
    else if (m_selectedCategory == QLatin1String("Specialized"))
        categoryKey = QStringLiteral("NvString.Print.Category.Specialized");
    const bool marriage = m_selectedCategory == QLatin1String("Marriage");
    QList<PrintSelectionOption> filtered;
    for (const PrintSelectionOption& option : PrintSelectionOption::all()) {
        if (marriage ? option.module == AppModule::Marriage
                     : categoryKey.isEmpty() || option.categoryKey == categoryKey)
            filtered << option;
    }
    const QString name = QStringLiteral("filteredOptions");
    emit propertyChanging(name);
    m_filteredOptions = std::move(filtered);
    emit propertyChanged(name);
    emit filteredOptionsChanged();
}

// The list must be rebuilt before the selection is tested against it. A selected card that is
// still listed stays selected; otherwise the first recommended one replaces it, or nothing if the
// category is empty. Without a selection, none is made.
void PrintSelectionViewModel::selectCategory(const QString& category) {
    setSelectedCategory(category);
    updateFilteredOptions();
    if (m_selectedOption && !m_filteredOptions.contains(*m_selectedOption))
        setSelectedOption(firstRecommended(m_filteredOptions));
}

void PrintSelectionViewModel::previewOption(const PrintSelectionOption& option) {
    setSelectedOption(option);
    confirmPreview();
}

void PrintSelectionViewModel::exportOption(const PrintSelectionOption& option) {
    setSelectedOption(option);
    confirmExportPdf();
}

void PrintSelectionViewModel::confirmPreview() {
    confirm(PrintSelectionAction::Preview);
}

void PrintSelectionViewModel::confirmExportPdf() {
    confirm(PrintSelectionAction::ExportPdf);
}

void PrintSelectionViewModel::confirm(PrintSelectionAction action) {
    if (!m_selectedOption)
        return;
    // The result is stored before the signal, so a directly connected listener can already read
    // it.
    m_result = PrintSelectionResult{m_selectedOption->documentType, action};
    emit closeRequested();
}

Command* PrintSelectionViewModel::selectCategoryCommand() {
    if (!m_selectCategory)
        m_selectCategory = new Command([this](const QVariant& p) { selectCategory(p.toString()); }, {}, this);
    return m_selectCategory;
}

Command*
PrintSelectionViewModel::optionCommand(Command*& slot,
                                       void (PrintSelectionViewModel::*run)(const PrintSelectionOption&)) {
    // The slot is a reference to the member pointer, so the command is made on first use and
    // reused afterwards. The lambda copies the method pointer and does not keep the reference.
    if (!slot)
        slot = new Command(
            [this, run](const QVariant& p) {
                if (const auto option = optionAt(p))
                    (this->*run)(*option);
            },
            {}, this);
    return slot;
}

Command* PrintSelectionViewModel::previewOptionCommand() {
    return optionCommand(m_previewOption, &PrintSelectionViewModel::previewOption);
}

Command* PrintSelectionViewModel::exportOptionCommand() {
    return optionCommand(m_exportOption, &PrintSelectionViewModel::exportOption);
}

const QStringList& PrintSelectionViewModel::categories() {
    static const QStringList ids{QStringLiteral("All"), QStringLiteral("Horoscope"), QStringLiteral("KP"),
                                 QStringLiteral("Specialized"), QStringLiteral("Marriage")};
    return ids;
}

} // namespace nv::ui
