/*
 * Supplies the header band, the planet-row table and the centring that the information windows
 * build on. The table is fed by a private model that keeps its own rows and columns and works out
 * the shown text on each read, so a language switch needs no new rows, just signals that make the
 * view ask again. Band and table colours are looked up by key inside theme callbacks, so they
 * follow a theme change too.
 */
#include "Views/Horoscope/Windows/InfoWindowParts.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/PlanetRowNames.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/LocalizedTableModel.h"
#include "Views/Controls/ScreenFit.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableView>


namespace nv::ui {

namespace {

class PlanetRowModel : public QAbstractTableModel {
public:
    PlanetRowModel(const QList<TathKalaGridRowDto>& rows, const QList<PlanetRowColumn>& columns,
                   QObject* parent)
        : QAbstractTableModel(parent)
        , m_rows(rows)
        , m_columns(columns) {
        // The model is the connection's context object, so the connection ends when the model is
        // destroyed.
        connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
            // Without rows the last index would be row -1, which is invalid, so just the headers
            // are announced.
            if (!m_rows.isEmpty())
                emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        });
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: a valid parent is a cell, and cells have no children.
        return parent.isValid() ? 0 : m_rows.size();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_columns.size();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // The stored row stays as it came and is converted on each read; caching the result would
        // freeze the names in the language of the first paint.
        const TathKalaGridRowDto row = PlanetRowNames::shown(m_rows.at(index.row()));
        // The column holds a pointer to one of the row's optional strings, so a column made with
        // &TathKalaGridRowDto::sign reads row.sign; a missing value gives an empty cell.
        return (row.*(m_columns.at(index.column()).member)).value_or(QString());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_columns.size())
            return {};
        return LocalizationService::getString(m_columns.at(section).headerKey);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    QList<TathKalaGridRowDto> m_rows;
    QList<PlanetRowColumn> m_columns;
};

} // namespace

QLabel* InfoWindowParts::band(QBoxLayout* layout, QWidget* parent, const QString& backgroundKey,
                              const QString& foregroundKey, int pixelSize, int weight, int padding,
                              int height) {
    auto* frame = new QFrame(parent);
    // The style sheet below selects by this name, which keeps the background rule off the label
    // inside.
    frame->setObjectName(QStringLiteral("HeaderBand"));
    frame->setAttribute(Qt::WA_StyledBackground, true);
    if (height > 0)
        frame->setFixedHeight(height);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(padding, padding, padding, padding);
    auto* label = new QLabel(frame);
    label->setObjectName(QStringLiteral("HeaderText"));
    label->setTextFormat(Qt::PlainText);
    inner->addWidget(label);
    // The keys are captured, not the colours, so each run looks up the colours of the theme then
    // in force.
    ThemeBind::onEveryTheme(frame, [frame, label, backgroundKey, foregroundKey, pixelSize, weight] {
        frame->setStyleSheet(
            QStringLiteral("#HeaderBand { background: %1; }").arg(ThemeBind::colorText(backgroundKey)));
        label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2; color: %3;")
                                 .arg(pixelSize)
                                 .arg(weight)
                                 .arg(ThemeBind::colorText(foregroundKey)));
    });
    layout->addWidget(frame);
    // The label is still empty; the caller sets or binds its text.
    return label;
}

QTableView* InfoWindowParts::planetRowTable(QWidget* parent, const QList<TathKalaGridRowDto>& rows,
                                            const QList<PlanetRowColumn>& columns, const QString& tableRule) {
    auto* table = new QTableView(parent);
    table->setObjectName(QStringLiteral("PlanetRows"));
    // setModel takes no ownership, so the table is made the model's parent and deletes it.
    table->setModel(new PlanetRowModel(rows, columns, table));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(true);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(false);
    // The extra rule lands inside the braces, so it must be bare declarations without a selector.
    ThemeBind::onEveryTheme(table, [table, tableRule] {
        table->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; %2 }")
                                 .arg(ThemeBind::colorText(QStringLiteral("NvBorderBrush")), tableRule));
    });
    QList<int> widths;
    for (const PlanetRowColumn& column : columns)
        widths << column.width;
    LocalizedTableModel::setStartWidths(table, widths);
    return table;
}

void InfoWindowParts::centreOnScreen(QWidget* window) {
    QScreen* screen = ScreenFit::mainScreen();
    if (!screen)
        return;
    ScreenFit::fit(window, screen);
    // The size is read after fit, which may have changed it, so callers resize first. On an
    // available area of 1920 by 1040 at the origin, a 1000 by 600 window goes to (460, 220).
    QRect frame(QPoint(), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace nv::ui
