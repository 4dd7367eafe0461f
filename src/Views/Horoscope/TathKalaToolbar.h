#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace nv::ui {

class DashboardEditStrip;
class TathKalaViewModel;

/// The Tath Kala tab's toolbar: the moment set to now, the annual chart, the moment sent to the main tab
/// with its divisional charts, the astrologer's place for this run and printing; while the dashboard is
/// edited, the edit tools instead. The edit switch stays at the top right.
class TathKalaToolbar : public QWidget {
    Q_OBJECT
public:
    explicit TathKalaToolbar(QWidget* parent = nullptr);

    void setViewModel(TathKalaViewModel* viewModel);
    [[nodiscard]] TathKalaViewModel* viewModel() const;

    [[nodiscard]] DashboardEditStrip* editStrip() const { return m_editStrip; }
    /// "Current Date", "Varshapala Chart", "With Varga Chart", "Astrologer Location", "Print".
    [[nodiscard]] const QList<QPushButton*>& actionButtons() const { return m_actions; }

    /// Asks for the print selection of the Tath Kala tab, whatever the view model.
    void printClicked();
    /// Opens the location dialog on the session place over the toolbar's window; an Apply with a place
    /// makes it the session place. Nothing opens outside a window or without a Tath Kala view model.
    void changeLocationClicked();

private:
    void showState();

    QPushButton* m_currentDate = nullptr;
    QPushButton* m_annualChart = nullptr;
    QPushButton* m_withVargaChart = nullptr;
    QPushButton* m_location = nullptr;
    QPushButton* m_print = nullptr;
    QList<QPushButton*> m_actions;
    QWidget* m_normalFace = nullptr;
    DashboardEditStrip* m_editStrip = nullptr;
    QPointer<TathKalaViewModel> m_viewModel;
    /// Owns the connections to the current view model.
    QObject* m_binding = nullptr;
};

} // namespace nv::ui
