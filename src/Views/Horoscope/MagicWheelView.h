#pragma once

#include "Core/Time/DateTime.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;

namespace nv::ui {

class FlowLayout;
class MagicWheelControl;
class MagicWheelViewModel;
class NumericStepper;

/// The magic wheel with its side panel. It makes its own view model the first time it is visible in a
/// shown window and keeps it for its life; a change of the wheel's zone refreshes the status bar.
class MagicWheelView : public QWidget {
    Q_OBJECT
public:
    explicit MagicWheelView(QWidget* parent = nullptr);

    /// None until the view was first visible in a shown window.
    [[nodiscard]] MagicWheelViewModel* viewModel() const { return m_viewModel; }

    [[nodiscard]] MagicWheelControl* wheel() const { return m_wheel; }
    [[nodiscard]] QLabel* hoverLabel() const { return m_hover; }
    [[nodiscard]] QPushButton* editStartButton() const { return m_editStart; }
    [[nodiscard]] QPushButton* editEndButton() const { return m_editEnd; }
    [[nodiscard]] NumericStepper* zoneStepper() const { return m_zone; }
    [[nodiscard]] NumericStepper* stepStepper() const { return m_step; }
    [[nodiscard]] QComboBox* unitBox() const { return m_unit; }
    [[nodiscard]] QList<QCheckBox*> bodyBoxes() const { return m_bodyBoxes; }
    [[nodiscard]] QPushButton* calculateButton() const { return m_calculate; }
    [[nodiscard]] QSlider* timeSlider() const { return m_timeSlider; }
    [[nodiscard]] QSlider* longitudeSlider() const { return m_longitudeSlider; }
    /// "-d", "-h", "-m", "-s", "+s", "+m", "+h", "+d".
    [[nodiscard]] QList<QPushButton*> shiftButtons() const { return m_shiftButtons; }
    [[nodiscard]] QWidget* positionRows() const { return m_positions; }
    [[nodiscard]] int positionRowCount() const { return m_positionRowCount; }

    /// Runs the date-and-time editor over this view's window on `value`; the edited moment after OK,
    /// none after Cancel or when no shown window holds the view.
    QCoro::Task<std::optional<DateTime>> editAsync(DateTime value);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ensureViewModel();
    void bindViewModel();
    /// Edits the start, or with `end` the end, and calculates after OK.
    void editMoment(bool end);
    void showPositions();

    // A child of the view: it lives as long as the view.
    MagicWheelViewModel* m_viewModel = nullptr;
    MagicWheelControl* m_wheel = nullptr;
    QLabel* m_hover = nullptr;
    QLabel* m_startText = nullptr;
    QLabel* m_endText = nullptr;
    QPushButton* m_editStart = nullptr;
    QPushButton* m_editEnd = nullptr;
    NumericStepper* m_zone = nullptr;
    NumericStepper* m_step = nullptr;
    QComboBox* m_unit = nullptr;
    FlowLayout* m_bodyFlow = nullptr;
    QList<QCheckBox*> m_bodyBoxes;
    QPushButton* m_calculate = nullptr;
    QList<QCheckBox*> m_aspectBoxes;
    QLabel* m_currentTime = nullptr;
    QSlider* m_timeSlider = nullptr;
    QList<QPushButton*> m_shiftButtons;
    QLabel* m_pointerText = nullptr;
    QSlider* m_longitudeSlider = nullptr;
    QWidget* m_positions = nullptr;
    QGridLayout* m_positionGrid = nullptr;
    int m_positionRowCount = 0;
    // Set while the view writes a slider from the view model, so the rounded value is not sent back.
    bool m_writingTimeSlider = false;
    bool m_writingLongitudeSlider = false;
};

} // namespace nv::ui
