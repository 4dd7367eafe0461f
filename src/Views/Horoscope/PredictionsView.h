#pragma once

#include "Views/Horoscope/TabViewBase.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace nv::ui {

class PredictionsViewModel;

/// The predictions tab: the choice of base for the transit predictions, the export button, and the
/// transit and health texts in two panes sharing the height. The main window answers the export's
/// request for a file, so the view works whether or not its tab is shown.
class PredictionsView : public TabViewBase {
    Q_OBJECT
public:
    explicit PredictionsView(QWidget* parent = nullptr);

    void setViewModel(PredictionsViewModel* viewModel);
    [[nodiscard]] PredictionsViewModel* viewModel() const;

    [[nodiscard]] QComboBox* baseChooser() const { return m_baseChooser; }
    [[nodiscard]] QPushButton* exportButton() const { return m_exportButton; }
    [[nodiscard]] QPlainTextEdit* transitText() const { return m_transitText; }
    [[nodiscard]] QPlainTextEdit* healthText() const { return m_healthText; }

private:
    [[nodiscard]] bool accepts(const QObject* viewModel) const override;
    void bind() override;
    void showOptions();
    void showSelectedBase();
    void showTexts();

    QComboBox* m_baseChooser = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPlainTextEdit* m_transitText = nullptr;
    QPlainTextEdit* m_healthText = nullptr;
};

} // namespace nv::ui
