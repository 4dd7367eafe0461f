#pragma once

#include "Views/Horoscope/TabViewBase.h"

class QDateEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QCheckBox;
class QVBoxLayout;

namespace nv::ui {

class FlowLayout;
class GraphControl;
class GraphsViewModel;
class MagicWheelView;
class NumericStepper;

/// The Graphs tab: the transit graph with its two reports and its side panel, or the magic wheel, as
/// the view model's mode says. The first time it is shown with an empty graph it calculates once.
class GraphsView : public TabViewBase {
    Q_OBJECT
public:
    explicit GraphsView(QWidget* parent = nullptr);

    void setViewModel(GraphsViewModel* viewModel);
    [[nodiscard]] GraphsViewModel* viewModel() const;

    [[nodiscard]] QWidget* transitLayout() const { return m_transit; }
    [[nodiscard]] MagicWheelView* magicWheelView() const { return m_wheel; }
    [[nodiscard]] GraphControl* graph() const { return m_graph; }
    [[nodiscard]] QPlainTextEdit* transitEventsBox() const { return m_events; }
    [[nodiscard]] QPlainTextEdit* positionChangesBox() const { return m_changes; }
    [[nodiscard]] QList<QCheckBox*> bodyBoxes() const { return m_bodyBoxes; }
    [[nodiscard]] QDateEdit* fromPicker() const { return m_from; }
    [[nodiscard]] QDateEdit* toPicker() const { return m_to; }
    [[nodiscard]] NumericStepper* xSegmentsStepper() const { return m_xSegments; }
    [[nodiscard]] NumericStepper* ySegmentsStepper() const { return m_ySegments; }
    [[nodiscard]] QPushButton* calculateButton() const { return m_calculate; }
    [[nodiscard]] QPushButton* stopButton() const { return m_stop; }
    [[nodiscard]] QProgressBar* progressBar() const { return m_progress; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] bool accepts(const QObject* viewModel) const override;
    void bind() override;
    void rebuildBodyBoxes();
    void showModes();
    void showCalculating();

    QWidget* m_transit = nullptr;
    MagicWheelView* m_wheel = nullptr;
    GraphControl* m_graph = nullptr;
    QPlainTextEdit* m_events = nullptr;
    QPlainTextEdit* m_changes = nullptr;
    FlowLayout* m_bodyFlow = nullptr;
    QList<QCheckBox*> m_bodyBoxes;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    NumericStepper* m_xSegments = nullptr;
    NumericStepper* m_ySegments = nullptr;
    QPushButton* m_calculate = nullptr;
    QPushButton* m_stop = nullptr;
    QProgressBar* m_progress = nullptr;
    // Holds the connections to the present view model; replaced with it.
    QObject* m_bindings = nullptr;
    bool m_startedFirstCalculation = false;
};

} // namespace nv::ui
