#pragma once

#include <QFrame>
#include <QPointer>

class QCheckBox;
class QMenu;
class QPushButton;
class QToolButton;

namespace nv::ui {

class NumericStepper;
class TathKalaViewModel;
class WrappingLabel;

/// The control panel of the Tath Kala chart: the moment as six fields, steps of a day or an hour, the
/// present moment, the bhava form and the status line. Every control is bound to the view model it is
/// given, which validates and recalculates; the widget keeps no state of its own.
class TathKalaDateTimeWidget : public QFrame {
    Q_OBJECT
public:
    explicit TathKalaDateTimeWidget(TathKalaViewModel* viewModel, QWidget* parent = nullptr);

    [[nodiscard]] QToolButton* menuButton() const { return m_menuButton; }
    [[nodiscard]] QMenu* menu() const { return m_menu; }
    [[nodiscard]] NumericStepper* dayInput() const { return m_day; }
    [[nodiscard]] NumericStepper* monthInput() const { return m_month; }
    [[nodiscard]] NumericStepper* yearInput() const { return m_year; }
    [[nodiscard]] NumericStepper* hourInput() const { return m_hour; }
    [[nodiscard]] NumericStepper* minuteInput() const { return m_minute; }
    [[nodiscard]] NumericStepper* secondInput() const { return m_second; }
    [[nodiscard]] WrappingLabel* statusText() const { return m_status; }

private:
    NumericStepper* wholeField(const char* objectName, const char* member, int minimum, int maximum);

    QPointer<TathKalaViewModel> m_viewModel;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    NumericStepper* m_day = nullptr;
    NumericStepper* m_month = nullptr;
    NumericStepper* m_year = nullptr;
    NumericStepper* m_hour = nullptr;
    NumericStepper* m_minute = nullptr;
    NumericStepper* m_second = nullptr;
    WrappingLabel* m_status = nullptr;
};

} // namespace nv::ui
