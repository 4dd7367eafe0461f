#pragma once

#include "ViewModels/Horoscope/ChartsViewModel.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class QPushButton;
class QRadioButton;

namespace nv::ui {

/// The Charts tab's toolbar: the three view modes as segmented choices and Print.
class ChartsToolbar : public QFrame {
    Q_OBJECT
public:
    explicit ChartsToolbar(QWidget* parent = nullptr);

    void setViewModel(ChartsViewModel* viewModel);
    [[nodiscard]] ChartsViewModel* viewModel() const { return m_viewModel; }

    /// Gallery, Sudarshana, Sarvatobhadra.
    [[nodiscard]] const QList<QRadioButton*>& modeButtons() const { return m_modes; }
    [[nodiscard]] QPushButton* printButton() const { return m_print; }
    /// The button's handler: asks for the print selection of the Charts tab, whatever the mode.
    void printClick();

private:
    void showMode();

    QPointer<ChartsViewModel> m_viewModel;
    QList<QRadioButton*> m_modes;
    QPushButton* m_print = nullptr;
};

} // namespace nv::ui
