#pragma once

#include <QPointer>
#include <QWidget>

class QRadioButton;

namespace nv::ui {

class GraphsViewModel;

/// The Graphs tab's toolbar: the two segmented mode buttons, checked as the view model's mode says.
class GraphsToolbar : public QWidget {
    Q_OBJECT
public:
    explicit GraphsToolbar(QWidget* parent = nullptr);

    void setViewModel(GraphsViewModel* viewModel);
    [[nodiscard]] GraphsViewModel* viewModel() const { return m_viewModel; }
    /// Transit graph, magic wheel.
    [[nodiscard]] QList<QRadioButton*> modeButtons() const { return m_buttons; }

private:
    QPointer<GraphsViewModel> m_viewModel;
    QList<QRadioButton*> m_buttons;
};

} // namespace nv::ui
