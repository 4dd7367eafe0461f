#pragma once

#include "Models/Messages/AppModule.h"
#include "Models/Messages/AppTab.h"
#include "Models/Printing/PrintDocumentType.h"
#include "Models/Printing/PrintSelectionResult.h"
#include "Services/Printing/PrintSelectionOption.h"
#include "ViewModels/ViewModelBase.h"

#include <QList>
#include <QString>

#include <optional>

namespace nv::ui {

class Command;

/// The print selection's state: the category shown, the cards it lists, the card to confirm and the
/// confirmed choice. It opens on the category of the module and tab that asked for it.
class PrintSelectionViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString selectedCategory READ selectedCategory WRITE setSelectedCategory NOTIFY
                   selectedCategoryChanged)
public:
    PrintSelectionViewModel(AppModule module, std::optional<AppTab> tab,
                            std::optional<PrintDocumentType> preferred, QObject* parent = nullptr);

    [[nodiscard]] const QString& selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(const QString& category);
    [[nodiscard]] const QList<PrintSelectionOption>& filteredOptions() const { return m_filteredOptions; }
    [[nodiscard]] const std::optional<PrintSelectionOption>& selectedOption() const {
        return m_selectedOption;
    }
    void setSelectedOption(const std::optional<PrintSelectionOption>& option);
    [[nodiscard]] const std::optional<PrintSelectionResult>& result() const { return m_result; }

    /// Shows `category` and moves the selection when its card is no longer listed.
    void selectCategory(const QString& category);
    void previewOption(const PrintSelectionOption& option);
    void exportOption(const PrintSelectionOption& option);
    /// Without a selected card nothing happens.
    void confirmPreview();
    void confirmExportPdf();
    void updateFilteredOptions();

    /// Parameter: a category identifier ("All", "Horoscope", "KP", "Specialized", "Marriage").
    Command* selectCategoryCommand();
    /// Parameter: the option's index in the whole table.
    Command* previewOptionCommand();
    Command* exportOptionCommand();

    /// The category identifiers in the order of their toggles.
    [[nodiscard]] static const QStringList& categories();

signals:
    void selectedCategoryChanged();
    void filteredOptionsChanged();
    void selectedOptionChanged();
    void closeRequested();

private:
    void confirm(PrintSelectionAction action);
    Command* optionCommand(Command*& slot, void (PrintSelectionViewModel::*run)(const PrintSelectionOption&));
    [[nodiscard]] static std::optional<PrintSelectionOption>
    firstRecommended(const QList<PrintSelectionOption>& list);

    QString m_selectedCategory;
    QList<PrintSelectionOption> m_filteredOptions;
    std::optional<PrintSelectionOption> m_selectedOption;
    std::optional<PrintSelectionResult> m_result;
    Command* m_selectCategory = nullptr;
    Command* m_previewOption = nullptr;
    Command* m_exportOption = nullptr;
};

} // namespace nv::ui
