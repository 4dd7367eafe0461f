#include "Views/Horoscope/Regions/KpBhavaWidget.h"

#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "Views/Horoscope/Regions/KpDenseTable.h"

#include <QTableView>

namespace nv::ui {

namespace {

KpLordTablesWidget::Tables bhavaTables() {
    KpLordTablesWidget::Tables t;
    t.titleKey = QStringLiteral("NvString.Kp.BhavaTable");
    t.headerKeys = {QStringLiteral("NvString.Kp.Col.House"),    QStringLiteral("NvString.Kp.Col.Sign"),
                    QStringLiteral("NvString.Kp.Col.Cusp"),     QStringLiteral("NvString.Kp.Col.Nakshatra"),
                    QStringLiteral("NvString.Kp.Col.SignLord"), QStringLiteral("NvString.Kp.Col.StarLord"),
                    QStringLiteral("NvString.Kp.Col.SubLord"),  QStringLiteral("NvString.Kp.Col.SubSubLord"),
                    QStringLiteral("NvString.Kp.Col.Sookshma"), QStringLiteral("NvString.Kp.Col.Prana"),
                    QStringLiteral("NvString.Kp.Col.Deha")};
    t.toolTipKeys = {QStringLiteral("NvString.Kp.House"),        QStringLiteral("NvString.Kp.Col.Sign"),
                     QStringLiteral("NvString.Kp.Col.CuspTip"),  QStringLiteral("NvString.Kp.Col.Nakshatra"),
                     QStringLiteral("NvString.Kp.SignLord"),     QStringLiteral("NvString.Kp.StarLord"),
                     QStringLiteral("NvString.Kp.SubLord"),      QStringLiteral("NvString.Kp.SubSubLord"),
                     QStringLiteral("NvString.Kp.SookshmaLord"), QStringLiteral("NvString.Kp.PranaLord"),
                     QStringLiteral("NvString.Kp.DehaLord")};
    t.group3 = QStringLiteral("bhava3");
    t.columns3 = QStringLiteral("34,*,1.5*,1.5*,*,*,*,*");
    t.minWidth3 = 660;
    t.group6 = QStringLiteral("bhava6");
    t.columns6 = QStringLiteral("34,*,1.5*,1.5*,*,*,*,*,*,*,*");
    t.minWidth6 = 880;
    return t;
}

QString plain(const std::optional<QString>& text) {
    return text.value_or(QString());
}

} // namespace

KpBhavaWidget::KpBhavaWidget(QWidget* parent)
    : KpLordTablesWidget(bhavaTables(), parent) {
    setObjectName(QStringLiteral("KpBhavaWidget"));
}

void KpBhavaWidget::setViewModel(KpSectionDashboardViewModel* viewModel) {
    if (!viewModel)
        return;
    const QPointer<KpSectionDashboardViewModel> section(viewModel);
    bind(
        viewModel, viewModel->bhavaRows(), [section] { return section ? section->bhavaRows()->size() : 0; },
        [section](int row, int column, int role) -> QVariant {
            if (!section || row >= section->bhavaRows()->size())
                return {};
            const KpBhavaRowDto& r = section->bhavaRows()->items().at(row);
            if (role == Qt::FontRole) {
                if (column == 0)
                    return KpDenseTable::semiboldFont();
                if (column == 2)
                    return KpDenseTable::monospaceFont();
                return {};
            }
            if (role != Qt::DisplayRole)
                return {};
            switch (column) {
            case 0:
                return plain(r.house);
            case 1:
                return plain(r.sign);
            case 2:
                return plain(r.startLong);
            case 3:
                return QStringLiteral("%1 (%2)").arg(plain(r.nakshatra), plain(r.pada));
            case 4:
                return plain(r.signLord);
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
        [section] { return section && section->bhavaShowsSixLevels(); },
        viewModel->setBhavaLordLevelsCommand());
}

} // namespace nv::ui
