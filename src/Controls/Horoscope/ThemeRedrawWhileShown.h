#pragma once

#include <QMetaObject>
#include <QObject>

class QWidget;

namespace nv::ui {

/// Redraws a chart control after every theme apply while the control is shown, and stops listening while
/// it is hidden, so hidden tab pages do no work on a theme change.
class ThemeRedrawWhileShown : public QObject {
    Q_OBJECT
public:
    /// Owned by `control`.
    explicit ThemeRedrawWhileShown(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_control;
    QMetaObject::Connection m_connection;
};

} // namespace nv::ui
