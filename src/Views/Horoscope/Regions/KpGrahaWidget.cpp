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

QString plain(const std::optional<QString>& text) {
    return text.value_or(QString());
}

constexpr int markSpacing = 3;

/// The planet cell: the name, then the retrograde mark in its own brush.
class PlanetCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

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
        QRect markRect = textRect.adjusted(nameWidth + markSpacing, 0, 0, 0);
        QFont markFont = item.font;
        markFont.setWeight(QFont::Normal);
        painter->setFont(markFont);
        painter->setPen(index.data(KpGrahaWidget::MarkBrushRole).value<QBrush>().color());
        painter->drawText(markRect, int(item.displayAlignment), mark);
        painter->restore();
    }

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
    for (KpDenseTable* table : {threeLevelTable(), sixLevelTable()})
        table->table()->setItemDelegateForColumn(0, new PlanetCellDelegate(table->table()));
}

void KpGrahaWidget::setViewModel(KpSectionDashboardViewModel* viewModel) {
    if (!viewModel)
        return;
    const QPointer<KpSectionDashboardViewModel> section(viewModel);
    bind(
        viewModel, viewModel->grahaRows(), [section] { return section ? section->grahaRows()->size() : 0; },
        [section](int row, int column, int role) -> QVariant {
            if (!section || row >= section->grahaRows()->size())
                return {};
            const KpGrahaRowDto& r = section->grahaRows()->items().at(row);
            if (column == 0 && r.isRetrograde) {
                if (role == MarkRole)
                    return LocalizationService::getString(QStringLiteral("NvString.Kp.RetroMark"));
                if (role == MarkBrushRole)
                    return UiThemeManager::brush(QStringLiteral("NvTextMutedBrush"));
                if (role == Qt::ToolTipRole)
                    return LocalizationService::getString(QStringLiteral("NvString.Kp.Retrograde"));
            }
            if (role == Qt::FontRole) {
                if (column == 0)
                    return KpDenseTable::semiboldFont();
                if (column == 3)
                    return KpDenseTable::monospaceFont();
                return {};
            }
            if (role != Qt::DisplayRole)
                return {};
            switch (column) {
            case 0:
                return plain(r.planet);
            case 1:
                return plain(r.house);
            case 2:
                return plain(r.sign);
            case 3:
                return plain(r.longitude);
            case 4:
                return QStringLiteral("%1 (%2)").arg(plain(r.nakshatra), plain(r.pada));
            case 5:
                return plain(r.starLord);
            case 6:
                return plain(r.subLord);
            case 7:
                return plain(r.subSubLord);
            case 8:
                return plain(r.sookshmaLord);
            case 9:
                return plain(r.pranaLord);
            default:
                return plain(r.dehaLord);
            }
        },
        [section] { return section && section->grahaShowsSixLevels(); },
        viewModel->setGrahaLordLevelsCommand());
}

} // namespace nv::ui
