#pragma once

#include <QWidget>

namespace nv::ui {

/// The running dasa period's bar in the "dasaProgress" look: the share of the period passed, the part
/// before birth in the muted colour and the rest in the accent.
class DasaProgressBar : public QWidget {
    Q_OBJECT
public:
    DasaProgressBar(double progress, double preBirth, QWidget* parent = nullptr);
    void setFractions(double progress, double preBirth);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_progress;
    double m_preBirth;
};

} // namespace nv::ui
