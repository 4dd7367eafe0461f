#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace nv::ui {

/// Keeps the theme's style sheet on every top-level window rather than on the application. Qt restyles an
/// application-wide sheet by re-polishing each widget once for every ancestor it has, so a switch on an
/// open window cost several passes over it; a window's own sheet is restyled in two. Windows with a parent
/// widget (dialogs, menus, tool tips) inherit the sheet from it, as they did from the application.
///
/// A parentless menu with no entries takes the sheet only when it is shown: Qt polishes such a menu just to
/// read a menu's palette (every combo box does, for its drop-down, and again on each restyle), and a copy of
/// the sheet would be parsed anew each time.
class WindowStyleSheet : public QObject {
    Q_OBJECT
public:
    static WindowStyleSheet& instance();

    /// Puts `sheet` on every polished parentless window that has no sheet of its own or still has ours, and
    /// on each such window when it is polished.
    void apply(const QString& sheet);
    [[nodiscard]] const QString& sheet() const { return m_sheet; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowStyleSheet() = default;
    void adopt(QWidget* window);
    [[nodiscard]] bool carriesOurs(const QWidget* widget) const;

    QString m_sheet;
    QPointer<QCoreApplication> m_watched;
    const QWidget* m_polishing = nullptr;
};

} // namespace nv::ui
