/*
 * Checks the astronomy table: its nine headings, their widths and how its rows follow the view
 * model. Each test shows a view bound to its own view model, passes results through showChart and
 * reads the table model back. The cases include a result without rows, a model of a foreign class,
 * a column resized between charts and a switch to Sinhala.
 */
#include "NvTest.h"

#include "Models/Chart/TathKalaCalculationResult.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AstronomyViewModel.h"
#include "Views/Horoscope/AstronomyView.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

using namespace nv;
using namespace nv::ui;

namespace {

// Only three fields are set, so the other columns show how an unset value reads. The declination
// contains tags to show that the table passes text on unchanged.
AstronomyRowDto rowOf(const QString& planet) {
    AstronomyRowDto row;
    row.planet = planet;
    row.longitude = QStringLiteral("15°30′00″");
    row.declination = QStringLiteral("<b>-12.5</b>");
    return row;
}

// With std::nullopt this is a result that carries no row list, which the view must treat like
// having no chart: headings only.
TathKalaCalculationResult resultWith(std::optional<QList<AstronomyRowDto>> rows) {
    TathKalaCalculationResult result;
    result.astronomyRows = std::move(rows);
    return result;
}

QStringList headings(const QTableView* table) {
    QStringList texts;
    for (int i = 0; i < table->model()->columnCount(); ++i)
        texts << table->model()->headerData(i, Qt::Horizontal).toString();
    return texts;
}

// Members are destroyed in reverse order, so the view goes before the model it is bound to.
struct AstronomyShown {
    AstronomyShown() {
        view.setViewModel(&vm);
        view.resize(1000, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    AstronomyViewModel vm;
    AstronomyView view;
};

} // namespace

class AstronomyViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }
    void init() { LocalizationService::apply(QStringLiteral("en")); }
    // Runs even after a failed check, so a test that stops while the program is in Sinhala does
    // not pass that language on.
    void cleanup() { LocalizationService::apply(QStringLiteral("en")); }

    void headingsOnlyBeforeAChartAndForAResultWithoutRows() {
        AstronomyShown s;
        QTableView* table = s.view.table();
        // Stays attached for the whole test and so also checks the model's signals as rows come
        // and go below.
        QAbstractItemModelTester tester(table->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(table->model()->rowCount(), 0);
        QCOMPARE(headings(table),
                 (QStringList{"Planet", "Longitude", "Latitude", "Distance (AU)", "Speed (Long)",
                              "Speed (Lat)", "Speed (Dist)", "Rectascension", "Declination"}));
        // Start widths in column order, one for each of the nine headings.
        const QList<int> widths{120, 150, 140, 130, 130, 130, 130, 130, 130};
        // A heading wider than its start width widens its column rather than being cut.
        for (int i = 0; i < widths.size(); ++i)
            QCOMPARE(table->columnWidth(i),
                     std::max(widths.at(i), table->horizontalHeader()->sectionSizeHint(i)));

        s.vm.showChart(resultWith(QList<AstronomyRowDto>{rowOf("Sun"), rowOf("Moon")}));
        QCOMPARE(table->model()->rowCount(), 2);
        QCOMPARE(table->model()->index(1, 0).data().toString(), QStringLiteral("Moon"));
        // Column 8 is the declination, and its tags must arrive as typed. Column 2, the latitude,
        // was never set by rowOf and reads as empty.
        QCOMPARE(table->model()->index(0, 8).data().toString(), QStringLiteral("<b>-12.5</b>"));
        QCOMPARE(table->model()->index(0, 2).data().toString(), QString());
        // Clearing is tested after two rows were shown, so a view that merely ignored such a
        // result would keep them and fail.
        s.vm.showChart(resultWith(std::nullopt));
        QCOMPARE(table->model()->rowCount(), 0);
    }

    void aModelOfAnotherClassCountsAsNone() {
        AstronomyShown s;
        s.vm.showChart(resultWith(QList<AstronomyRowDto>{rowOf("Sun")}));
        QCOMPARE(s.view.table()->model()->rowCount(), 1);
        QObject other;
        // The view accepts only its own class of model. A plain QObject leaves it without a model,
        // so viewModel reads null and the row from the earlier chart disappears.
        s.view.setProperty("dataContext", QVariant::fromValue(&other));
        QCOMPARE(s.view.property("viewModel").value<QObject*>(), nullptr);
        QCOMPARE(s.view.table()->model()->rowCount(), 0);
        // The model it let go no longer reaches the view.
        s.vm.showChart(resultWith(QList<AstronomyRowDto>{rowOf("Sun"), rowOf("Moon")}));
        QCOMPARE(s.view.table()->model()->rowCount(), 0);
    }

    void aWidenedColumnKeepsItsWidthAcrossCharts() {
        AstronomyShown s;
        QTableView* table = s.view.table();
        s.vm.showChart(resultWith(QList<AstronomyRowDto>{rowOf("Sun")}));
        // Stands for the user dragging the edge of a column. 260 is twice the start width of 130,
        // so a reset to the start width would show.
        table->horizontalHeader()->resizeSection(3, 260);
        s.vm.showChart(resultWith(QList<AstronomyRowDto>{rowOf("Sun"), rowOf("Moon"), rowOf("Mars")}));
        QCOMPARE(table->model()->rowCount(), 3);
        QCOMPARE(table->columnWidth(3), 260);
        // The column must also stay adjustable by hand; a resize mode that fits the contents would
        // override the user's width.
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(3), QHeaderView::Interactive);
    }

    void sinhalaRelabelsTheTitleAndEveryHeading() {
        AstronomyShown s;
        auto* title = s.view.findChild<QLabel*>(QStringLiteral("Title"));
        QCOMPARE(title->text(), QStringLiteral("Astronomy Information"));
        // The tab already names the view; the band says it once.
        QCOMPARE(s.view.findChild<QWidget*>(QStringLiteral("HeaderBand"))->findChildren<QLabel*>().size(), 1);
        // The English headings are kept as texts, because the same table is read again after the
        // switch and compared column by column.
        const QStringList english = headings(s.view.table());
        LocalizationService::apply(QStringLiteral("si-LK"));
        const QStringList sinhala = headings(s.view.table());
        for (int i = 0; i < english.size(); ++i)
            QVERIFY2(sinhala.at(i) != english.at(i), qPrintable(english.at(i)));
        // Compared with the text itself and not with a lookup, so a missing or wrong translation
        // shows up here.
        QCOMPARE(title->text(), QStringLiteral("තාරකා විද්‍යා තොරතුරු"));
        // Sinhala headings may need more room than the English ones, so the widths are checked
        // again. A column may be wider than its heading, but never narrower.
        for (int i = 0; i < english.size(); ++i)
            QVERIFY(s.view.table()->columnWidth(i) >= s.view.table()->horizontalHeader()->sectionSizeHint(i));
        QCOMPARE(s.view.property("viewModel").value<QObject*>(), &s.vm);
    }
};

NV_TEST_CLASS(AstronomyViewTest)
#include "AstronomyViewTest.moc"
