#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>

class QWidget;

namespace nv::ui {

/// Keeps the theme's style sheet on every top-level window rather than on the application. Qt restyles an
/// application-wide sheet by re-polishing each widget once for every ancestor it has, so a switch on an
/// open window cost several passes over it; a window's own sheet, replaced by way of none, in one. Windows
/// with a parent widget (dialogs, menus, tool tips) inherit the sheet from it, as they did from the
/// application.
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
    // The change events a widget was sent while its window's sheet was cleared for a replacement.
    struct Held {
        QPointer<QWidget> widget;
        QFont font;
        QPalette palette;
        int events = 0;
        bool noted = true; // font and palette are those from before the swap
    };
    enum class Swap { None, Clearing, Setting };

    WindowStyleSheet() = default;
    void adopt(QWidget* window);
    void replace(QWidget* window);
    [[nodiscard]] bool holds(QObject* watched, const QEvent* event);
    [[nodiscard]] bool carriesOurs(const QWidget* widget) const;

    QString m_sheet;
    QPointer<QCoreApplication> m_watched;
    const QWidget* m_polishing = nullptr;
    Swap m_swap = Swap::None;
    QList<Held> m_held;
    QHash<const QObject*, qsizetype> m_heldAt;
};

} // namespace nv::ui
