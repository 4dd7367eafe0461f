#pragma once

#include "Converters/GridLength.h"
#include "Core/Collections/OrderedMap.h"

#include <QList>
#include <QString>

#include <optional>

class QTableView;
class QWidget;

namespace nv::ui {

/// Column width texts of a widget's tables, by table group, as a dashboard layout stores them.
using TableColumnWidths = OrderedMap<QString, QList<std::optional<QString>>>;

/// Keeps the column widths of a dashboard widget's tables: one controller per (widget, table group),
/// created on first use and gone with the widget. A table is a QTableView whose horizontal header
/// carries the widths for all its rows. While the dashboard is in edit mode the header gets a
/// splitter between every two columns; a drag resizes the two columns beside it and keeps each one's
/// unit, so a star column stays a star column with a larger or smaller share.
///
/// A widget registers its tables while it is being built (the surface's rebuild sets
/// `setSplittersEnabled` just before): whether a table can be resized is decided then, never later.
class ResizableTableColumns {
public:
    [[nodiscard]] static bool splittersEnabled();
    static void setSplittersEnabled(bool enabled);

    /// How a table's pixel columns treat texts wider than their width.
    enum class Overflow {
        /// The text is cut at the column's edge.
        Clip,
        /// The column shows as wide as its widest header or cell text; its width, given or dragged
        /// (or a star column's share), is a minimum: the columns may outgrow the table, which should
        /// then scroll across. Texts, language and text size changes widen it again.
        Grow,
        /// As Grow, but only the headings count: the cells wrap within the width their heading leaves.
        GrowToHeadings,
    };

    /// Makes `table` the table `group` of `widget` (the widget's root control) with the column list
    /// `columns` ("30,100,*"). The first table of a controller gives it its widths: the texts seeded
    /// before, when there are as many as columns and all of them parse, else `columns`. Blank
    /// `columns` or group: nothing happens. std::invalid_argument when `columns` does not parse.
    static void registerTable(QWidget* widget, QTableView* table, const QString& group,
                              const QString& columns, Overflow overflow = Overflow::Clip);

    /// The viewport width at which every column of a growing `table` shows its texts whole, as last laid
    /// out; 0 for a table that clips, or before its first layout.
    [[nodiscard]] static int fittingWidth(const QTableView* table);

    /// The width texts of every table of `widget` whose widths are known, by group in the order the
    /// groups were first used; none when there is no such table.
    [[nodiscard]] static std::optional<TableColumnWidths> captureWidths(QWidget* widget);

    /// Stored width texts for the tables of `widget`. Before a table has registered they wait for it;
    /// afterwards they replace its widths at once. A set that does not fit (another column count, or
    /// a text that is no length) is ignored as a whole.
    static void seedControllers(QWidget* widget, const std::optional<TableColumnWidths>& widths);
};

} // namespace nv::ui
