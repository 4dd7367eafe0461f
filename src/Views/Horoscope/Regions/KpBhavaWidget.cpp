/*
 * Sets up the shared lord-tables widget for house cusps. bhavaTables describes the headings,
 * tooltips and column widths for three and six lord levels, and the constructor passes that to the
 * base class. setViewModel then gives the base the rows, a function for the cell texts, a test for
 * the level in use and the command that changes it.
 */
#include "Views/Horoscope/Regions/KpBhavaWidget.h"

#include "ViewModels/Kp/KpSectionDashboardViewModel.h"

namespace nv::ui {

namespace {

KpLordTablesWidget::Tables bhavaTables() {
    KpLordTablesWidget::Tables t;
    t.titleKey = QStringLiteral("NvString.Kp.BhavaTable");
    // Headings and tooltips are parallel lists of eleven, in column order; one added or moved here
    // needs its partner below.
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
    // Eight widths, for the columns from house to sub-sub lord. The six-level string has eleven,
    // the same eight followed by three more for the sookshma, prana and deha lords.
    t.columns3 = QStringLiteral("34,*,1.5*,1.5*,*,*,*,*");
    t.minWidth3 = 660;
    t.group6 = QStringLiteral("bhava6");
    t.columns6 = QStringLiteral("34,*,1.5*,1.5*,*,*,*,*,*,*,*");
    t.minWidth6 = 880;
    return t;
}

} // namespace

KpBhavaWidget::KpBhavaWidget(QWidget* parent)
    : KpLordTablesWidget(bhavaTables(), parent) {
    setObjectName(QStringLiteral("KpBhavaWidget"));
}

void KpBhavaWidget::setViewModel(KpSectionDashboardViewModel* viewModel) {
    if (!viewModel)
        return;
    // The level test below can be called long after this method returns. The guarded pointer turns
    // null when the model is destroyed, and the test then answers false.
    const QPointer<KpSectionDashboardViewModel> section(viewModel);
    bindRows<KpBhavaRowDto>(
        viewModel, viewModel->bhavaRows(), 2,
        [](const KpBhavaRowDto& r, int column) {
            switch (column) {
            case 0:
                return plain(r.house);
            case 1:
                return plain(r.sign);
            case 2:
                return plain(r.startLong);
            case 3:
                // One column made of two fields: the nakshatra and its pada are joined into a
                // single text.
                return nakshatraText(r.nakshatra, r.pada);
            default:
                return plain(r.signLord);
            }
        },
        [section] { return section && section->bhavaShowsSixLevels(); },
        viewModel->setBhavaLordLevelsCommand());
}

} // namespace nv::ui
