/*
 * Supplies the planet-specific parts of the shared lord tables: the column setup, the five leading
 * texts and the cells that only a retrograde body has. The data goes from a row of the view model
 * through two functions given to `bindRows`, which the base class asks cell by cell, to the two
 * table views. The retrograde mark travels beside the planet name under its own item roles, and a
 * delegate on the first column of both views reads those roles to measure and paint it.
 */
#include "Views/Horoscope/Regions/KpGrahaWidget.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "Views/Horoscope/Regions/KpDenseTable.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace nv::ui {

namespace {

// The key lists follow the cell columns 0 to 10, and the base class cuts the three-level table
// from their first eight. `columns3` therefore has eight entries and `columns6` eleven; adding or
// moving a column means changing keys, widths and cell functions together.
KpLordTablesWidget::Tables grahaTables() {
    KpLordTablesWidget::Tables t;
    t.titleKey = QStringLiteral("NvString.Kp.GrahaTable");
    t.headerKeys = {QStringLiteral("NvString.Kp.Col.Planet"),    QStringLiteral("NvString.Kp.Col.House"),
                    QStringLiteral("NvString.Kp.Col.Sign"),      QStringLiteral("NvString.Kp.Col.Longitude"),
                    QStringLiteral("NvString.Kp.Col.Nakshatra"), QStringLiteral("NvString.Kp.Col.StarLord"),
                    QStringLiteral("NvString.Kp.Col.SubLord"),   QStringLiteral("NvString.Kp.Col.SubSubLord"),
                    QStringLiteral("NvString.Kp.Col.Sookshma"),  QStringLiteral("NvString.Kp.Col.Prana"),
                    QStringLiteral("NvString.Kp.Col.Deha")};
    t.toolTipKeys = {QStringLiteral("NvString.Kp.Col.Planet"),    QStringLiteral("NvString.Kp.House"),
                     QStringLiteral("NvString.Kp.Col.Sign"),      QStringLiteral("NvString.Kp.Col.Longitude"),
                     QStringLiteral("NvString.Kp.Col.Nakshatra"), QStringLiteral("NvString.Kp.StarLord"),
                     QStringLiteral("NvString.Kp.SubLord"),       QStringLiteral("NvString.Kp.SubSubLord"),
                     QStringLiteral("NvString.Kp.SookshmaLord"),  QStringLiteral("NvString.Kp.PranaLord"),
                     QStringLiteral("NvString.Kp.DehaLord")};
    t.group3 = QStringLiteral("graha3");
    t.columns3 = QStringLiteral("1.1*,34,*,1.5*,1.5*,*,*,*");
    t.minWidth3 = 700;
    t.group6 = QStringLiteral("graha6");
    t.columns6 = QStringLiteral("1.1*,34,*,1.5*,1.5*,*,*,*,*,*,*");
    t.minWidth6 = 920;
    return t;
}

constexpr int markSpacing = 3;

/// The planet cell: the name, then the retrograde mark in its own brush.
class PlanetCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Without a mark the cell is painted the stock way. With one, the style first draws the cell
    // without text, which keeps the table's own background and selection, and name and mark are
    // then drawn over it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString mark = index.data(KpGrahaWidget::MarkRole).toString();
        if (mark.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // Measured while `item` still holds its text; the text is then cleared so that the style
        // doesn't draw the name a second time.
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        const QString name = item.text;
        item.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        painter->save();
        painter->setFont(item.font);
        const QFontMetrics metrics(item.font);
        const int nameWidth = metrics.horizontalAdvance(name);
        painter->setPen(item.palette.color(QPalette::Text));
        painter->drawText(textRect, int(item.displayAlignment), name);
        // The mark starts where the name ends plus the gap: a left-aligned name 40 pixels wide
        // puts it 43 pixels into the text rectangle.
        QRect markRect = textRect.adjusted(nameWidth + markSpacing, 0, 0, 0);
        QFont markFont = item.font;
        // The first column's font is semibold, so the weight is set back for the mark.
        markFont.setWeight(QFont::Normal);
        painter->setFont(markFont);
        painter->setPen(index.data(KpGrahaWidget::MarkBrushRole).value<QBrush>().color());
        painter->drawText(markRect, int(item.displayAlignment), mark);
        painter->restore();
    }

    // The base hint covers the name only. A mark 8 pixels wide adds 3 + 8 = 11, without which a
    // column sized by this hint has no room for it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QString mark = index.data(KpGrahaWidget::MarkRole).toString();
        if (!mark.isEmpty())
            size.rwidth() += markSpacing + QFontMetrics(option.font).horizontalAdvance(mark);
        return size;
    }
};

} // namespace

KpGrahaWidget::KpGrahaWidget(QWidget* parent)
    : KpLordTablesWidget(grahaTables(), parent) {
    setObjectName(QStringLiteral("KpGrahaWidget"));
    // A view doesn't take ownership of its delegate, so the view is made its parent, and each view
    // gets a delegate of its own.
    for (KpDenseTable* table : {threeLevelTable(), sixLevelTable()})
        table->table()->setItemDelegateForColumn(0, new PlanetCellDelegate(table->table()));
}

// A null view model is ignored and leaves an earlier binding in place.
void KpGrahaWidget::setViewModel(KpSectionDashboardViewModel* viewModel) {
    if (!viewModel)
        return;
    // The level function is stored by the base class and can outlive the view model; the guarded
    // pointer then makes it answer false, which selects three levels.
    const QPointer<KpSectionDashboardViewModel> section(viewModel);
    bindRows<KpGrahaRowDto>(
        viewModel, viewModel->grahaRows(), 3,
        [](const KpGrahaRowDto& r, int column) {
            switch (column) {
            case 0:
                return plain(r.planet);
            case 1:
                return plain(r.house);
            case 2:
                return plain(r.sign);
            case 3:
                return plain(r.longitude);
            // Column 4, since `bindRows` asks this function for columns 0 to 4 only.
            default:
                return nakshatraText(r.nakshatra, r.pada);
            }
        },
        [section] { return section && section->grahaShowsSixLevels(); },
        viewModel->setGrahaLordLevelsCommand(),
        [](const KpGrahaRowDto& r, int column, int role) -> QVariant {
            // An invalid value hands the cell back to `bindRows`, so the planet name still comes
            // from the function above, and a body that isn't retrograde ends up with an empty
            // mark.
            if (column != 0 || !r.isRetrograde)
                return {};
            if (role == MarkRole)
                return LocalizationService::getString(QStringLiteral("NvString.Kp.RetroMark"));
            if (role == MarkBrushRole)
                return UiThemeManager::brush(QStringLiteral("NvTextMutedBrush"));
            if (role == Qt::ToolTipRole)
                return LocalizationService::getString(QStringLiteral("NvString.Kp.Retrograde"));
            return {};
        });
}

} // namespace nv::ui
