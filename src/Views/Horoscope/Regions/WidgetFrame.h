#pragma once

#include "Controls/Dashboard/ResizableTableColumns.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QAbstractItemModel;
class QAction;
class QHBoxLayout;
class QMenu;
class QTableView;
class QVBoxLayout;

namespace nv::ui {

class Command;
class ElidedLabel;
class NatalChartControl;
class LocalizedTableModel;

/// The frame every dashboard widget is built in: the outer "mainPanel" border, a column for the head
/// band, the table and the body, and the widget menu, a QMenu child of the frame (where the dashboard
/// surface finds it to append its link entries) that ends with the copy entry. The menu is made the
/// first time it is asked for: a theme restyles every widget ever polished, shown or not, and most
/// widgets' menus are never opened.
class WidgetFrame : public QFrame {
    Q_OBJECT
public:
    /// A "panelHead" band: `row` docks buttons at either end, `label` ("panelHeadLabel") fills the rest.
    struct HeadBand {
        QFrame* band = nullptr;
        QHBoxLayout* row = nullptr;
        ElidedLabel* label = nullptr;
    };

    explicit WidgetFrame(QWidget* parent = nullptr);

    /// The column inside the border; the frame's parts are added to it top to bottom.
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }

    /// A head band showing the text of `titleKey` (relabelled on a language switch); an empty key leaves
    /// the label for the caller to fill.
    [[nodiscard]] static HeadBand makeHeadBand(const QString& titleKey = {});
    /// Makes a head band and puts it on top of the column.
    HeadBand addHeadBand(const QString& titleKey = {});

    /// The table of a table widget, below the head band in the stretching row: a header of
    /// "tableHeader" texts and a scrolling body of "denseText" cells. Its columns are the widget's table
    /// `group` with the column list `columns` ("0.8*,0.8*,*"), whose widths the dashboard keeps;
    /// `overflow` Grow widens a column to its text and lets the table scroll across.
    QTableView* addTable(QAbstractItemModel* model, const QString& group, const QString& columns,
                         ResizableTableColumns::Overflow overflow = ResizableTableColumns::Overflow::Clip);
    /// The same table, registered with the frame but not placed: for a widget that puts it inside
    /// something else.
    QTableView* makeTable(QAbstractItemModel* model, const QString& group, const QString& columns,
                          ResizableTableColumns::Overflow overflow = ResizableTableColumns::Overflow::Clip);
    /// Rows of one line, `rowHeight` high, whose long texts end in an ellipsis, under a header as high with
    /// its titles at the left.
    static void setSingleLineRows(QTableView* table, int rowHeight);

    /// A rasi chart in the stretching row with a margin of 10, in the theme's chart face. It is held at the
    /// side its bodies read at, and the frame's least size follows it, so the dashboard gives its cell that
    /// room where the window has it.
    NatalChartControl* addChart(const QString& objectName);

    /// Offers the widget menu on a right click on `owner` (none: the whole frame); `fill` gives it its
    /// entries when it is made, at that click or at the first widgetMenu(). A later offer only replaces
    /// the filling.
    void offerWidgetMenu(std::function<void()> fill, QWidget* owner = nullptr);
    /// The widget menu, made (and filled) now if it was not yet.
    QMenu* widgetMenu();
    /// The widget menu if it was made, else null: a change of entries need only reach a menu made.
    [[nodiscard]] QMenu* madeWidgetMenu() const { return m_menu; }
    /// One entry of a widget menu that runs a command with a mode: its text's key and the mode's number.
    struct ModeEntry {
        const char* key;
        int mode;
    };
    /// Appends one entry per mode to the widget menu, each running `command` with its mode.
    void addModeEntries(Command* command, std::initializer_list<ModeEntry> entries);
    /// Ends the widget menu with a separator (unless `separated` is false) and "Copy to Clipboard"
    /// running `copy`.
    QAction* addCopyEntry(Command* copy, bool separated = true);

    /// Runs `handler` on a double click anywhere on the frame, its table rows included, leaving the
    /// click to whatever else handles it. Call it once the frame's parts are built.
    void onDoubleTap(std::function<void()> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// Ends the watches of the model shown so far. For a new `model`, returns the object that owns its
    /// watches from now on; without one, empties `rows` and returns null.
    QObject* rebind(const QObject* model, LocalizedTableModel* rows);
    /// Shows `texts`, a list of cells a row, each cell's text also its tooltip.
    static void showTexts(LocalizedTableModel* rows, QList<QStringList> texts);

private:
    QVBoxLayout* m_column = nullptr;
    QObject* m_binding = nullptr;
    QMenu* m_menu = nullptr;
    std::function<void()> m_fillMenu;
    std::function<void()> m_doubleTap;
};

} // namespace nv::ui
