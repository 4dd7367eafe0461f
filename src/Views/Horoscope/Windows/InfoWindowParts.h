#pragma once

#include "Models/Chart/TathKalaGridRowDto.h"

#include <QList>
#include <QString>

class QBoxLayout;
class QLabel;
class QTableView;
class QWidget;

namespace nv::ui {

/// One column of a planet-row table: its header key, the row text it shows and its starting width.
struct PlanetRowColumn {
    QString headerKey;
    std::optional<QString> TathKalaGridRowDto::*member;
    int width;
};

/// The pieces the small information windows share.
class InfoWindowParts {
public:
    /// A band filled with `backgroundKey` holding one label in `foregroundKey` at a fixed pixel size,
    /// added to `layout`; `height` 0 sizes the band to its text and `padding`.
    static QLabel* band(QBoxLayout* layout, QWidget* parent, const QString& backgroundKey,
                        const QString& foregroundKey, int pixelSize, int weight, int padding, int height = 0);

    /// A read-only table of `rows` with user-resizable columns whose headers follow the language, its
    /// grid lines in the border brush; `tableRule` adds declarations to the table's style.
    static QTableView* planetRowTable(QWidget* parent, const QList<TathKalaGridRowDto>& rows,
                                      const QList<PlanetRowColumn>& columns, const QString& tableRule = {});

    /// Centres the window on the screen of the main window (or the primary screen without one).
    static void centreOnScreen(QWidget* window);
};

} // namespace nv::ui
