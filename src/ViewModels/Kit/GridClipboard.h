#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace nv::ui {

/// How a table widget copies its rows: a header line of the localized column titles, then one line per
/// row, cells parted by a tab and every line ended by a line feed.
class GridClipboard {
public:
    /// The text of the table; empty when there are no rows.
    [[nodiscard]] static QString tabText(const QStringList& headerKeys, const QList<QStringList>& rows);
    /// Puts `text` on the clipboard and says so on the status bar; an empty text sends nothing.
    static void copy(const QString& text);
};

} // namespace nv::ui
