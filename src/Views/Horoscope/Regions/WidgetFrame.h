#pragma once

#include <QFrame>
#include <QString>

class QAbstractItemModel;
class QAction;
class QHBoxLayout;
class QMenu;
class QTableView;
class QVBoxLayout;

namespace nv::ui {

class Command;
class ElidedLabel;

/// The frame every dashboard widget is built in: the outer "mainPanel" border, a column for the head
/// band, the table and the body, and the widget menu, a QMenu child of the frame (where the dashboard
/// surface finds it to append its link entries) that ends with the copy entry.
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
    /// `group` with the column list `columns` ("0.8*,0.8*,*"), whose widths the dashboard keeps.
    QTableView* addTable(QAbstractItemModel* model, const QString& group, const QString& columns);

    /// The widget menu, made on first use. `owner` is the control a right click opens it on; none: the
    /// whole frame.
    QMenu* widgetMenu(QWidget* owner = nullptr);
    /// Ends the widget menu with a separator and "Copy to Clipboard" running `copy`.
    QAction* addCopyEntry(Command* copy);

private:
    QVBoxLayout* m_column = nullptr;
    QMenu* m_menu = nullptr;
};

} // namespace nv::ui
