/*
 * Watches one control's show and hide events and holds a theme connection just between them, each
 * theme apply then calling update().
 */
#include "Controls/Horoscope/ThemeRedrawWhileShown.h"

#include "Services/Ui/UiThemeManager.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace nv::ui {

ThemeRedrawWhileShown::ThemeRedrawWhileShown(QWidget* control)
    : QObject(control)
    , m_control(control) {
    control->installEventFilter(this);
}

bool ThemeRedrawWhileShown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_control) {
        // A repeated Show finds the handle set and adds no second connection.
        if (event->type() == QEvent::Show && !m_connection)
            m_connection = connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, m_control,
                                   [control = m_control] { control->update(); });
        else if (event->type() == QEvent::Hide)
            QObject::disconnect(std::exchange(m_connection, {}));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace nv::ui
