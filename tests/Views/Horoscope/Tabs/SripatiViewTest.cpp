/*
 * Shows a Sripati view bound to its own view model and checks the link in both directions:
 * clicking a radio sets the model's flags and the visible panel, and a flag set in code moves the
 * radio group. Table contents come from small hand-built results passed to updateFromRequest and
 * are read back as text through the table models. Buttons, flags and panels share one order: 0
 * chart, 1 bhava summary, 2 graha summary. Language and theme scale are application-wide, so
 * changes to them are undone by cleanup or a scope guard.
 */
#include "NvTest.h"

#include "Controls/Horoscope/HouseChartControl.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/SripatiViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Horoscope/SripatiView.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>

using namespace nv;
using namespace nv::ui;

namespace {

// Builds one bhava row and one graha row that share the same lords, so a single list tests both
// tables. Fields not set here, such as the graha's sign, are the ones expected as empty cells.
SripatiResultDto sripatiWithLords(QList<QString> lords) {
    SripatiBhavaRowDto bhava;
    bhava.house = 1;
    bhava.rasi = QStringLiteral("Aries");
    bhava.divisionalLords = lords;
    bhava.cuspNakLord = QStringLiteral("Ke");
    bhava.midNakLord = QStringLiteral("Ve");
    SripatiGrahaRowDto graha;
    graha.planet = QStringLiteral("Su");
    graha.pada = 3;
    graha.divisionalLords = lords;
    SripatiResultDto sripati;
    sripati.bhavaRows = QList<SripatiBhavaRowDto>{bhava};
    sripati.grahaRows = QList<SripatiGrahaRowDto>{graha};
    return sripati;
}

// Asks the model rather than the header widget, so the result is in model column order, which the
// index-based checks below depend on.
QStringList sripatiHeadings(const QTableView* table) {
    QStringList texts;
    for (int i = 0; i < table->model()->columnCount(); ++i)
        texts << table->model()->headerData(i, Qt::Horizontal).toString();
    return texts;
}

// Reads the display text of each cell, with an invalid or empty value becoming an empty string, so
// a missing lord compares equal to "".
QStringList rowTexts(const QTableView* table, int row) {
    QStringList texts;
    for (int i = 0; i < table->model()->columnCount(); ++i)
        texts << table->model()->index(row, i).data().toString();
    return texts;
}

// Binds and shows a view for one test. The model is declared before the view, so it is destroyed
// after it and the view never outlives the model it points to.
struct SripatiShown {
    SripatiShown() {
        view.setViewModel(&vm);
        view.resize(1100, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    SripatiViewModel vm;
    SripatiView view;
};

} // namespace

class SripatiViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
    }
    void cleanup() { LocalizationService::apply(QStringLiteral("en")); }

    void choosingARadioShowsOnlyItsPanel_data() {
        QTest::addColumn<int>("chosen");
        QTest::newRow("bhava summary") << 1;
        QTest::newRow("graha summary") << 2;
        QTest::newRow("back to the chart") << 0;
    }
    void choosingARadioShowsOnlyItsPanel() {
        QFETCH(int, chosen);
        SripatiShown shown;
        QVERIFY(shown.view.panels().at(0)->isVisible());
        // The chart is already selected at the start, so clicking its radio at once would prove
        // nothing. Going to the graha summary first makes the click on 0 a real change.
        if (chosen == 0)
            QTest::mouseClick(shown.view.sectionButtons().at(2), Qt::LeftButton);
        QTest::mouseClick(shown.view.sectionButtons().at(chosen), Qt::LeftButton);
        // Listed in the same order as the panels, so one index serves both. With chosen = 1 the
        // flags must read false, true, false.
        const QList<bool> flags{shown.vm.isBhavaChart(), shown.vm.isBhavaSummary(),
                                shown.vm.isGrahaSummary()};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(flags.at(i), i == chosen);
            QCOMPARE(shown.view.panels().at(i)->isVisible(), i == chosen);
        }
    }

    void theChooserReadsWholeAtLargeTextOnAShortWindow_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK");
    }
    void theChooserReadsWholeAtLargeTextOnAShortWindow() {
        QFETCH(QString, language);
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.3);
        // The scale applies to the whole application and initTestCase sets it only once, so the
        // guard restores 1.0 even when a failed check returns early.
        const auto usual = qScopeGuard([] { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); });
        LocalizationService::apply(language);
        SripatiShown shown;
        shown.view.resize(900, 420);
        // Lets the layout settle at the new size before any widths are measured.
        QApplication::processEvents();
        for (const QRadioButton* choice : shown.view.sectionButtons())
            QVERIFY2(choice->width() >= choice->sizeHint().width(), qPrintable(choice->text()));
        // The description below them scrolls into view rather than being cut at the chooser's foot.
        const auto* description = shown.view.findChild<QLabel*>(QStringLiteral("SripatiDescription"));
        // For wrapped text, heightForWidth gives the height needed at the label's present width. A
        // smaller height would mean lines are cut off.
        QVERIFY(description->height() >= description->heightForWidth(description->width()));
    }

    void aFlagSetFromCodeMovesTheRadioGroup() {
        SripatiShown shown;
        // The reverse of a click: the change starts in the model, and the radio, the other flags
        // and the panels must all follow it.
        shown.vm.setIsGrahaSummary(true);
        QVERIFY(shown.view.sectionButtons().at(2)->isChecked());
        QVERIFY(!shown.vm.isBhavaChart());
        QVERIFY(!shown.view.panels().at(0)->isVisible());
        QVERIFY(shown.view.panels().at(2)->isVisible());
    }

    void missingLordsLeaveTheirCellsEmpty() {
        SripatiShown shown;
        // The testers stay attached through both updates below, so they also check the signals the
        // models send while their rows are replaced.
        QAbstractItemModelTester bhavaTester(shown.view.bhavaTable()->model());
        QAbstractItemModelTester grahaTester(shown.view.grahaTable()->model());
        // Three lords for five division columns: D-2, D-3 and D-9 are filled in order, and D-12
        // and D-30 stay empty instead of shifting the columns after them.
        shown.vm.updateFromRequest(nullptr, ChartDto(), sripatiWithLords({"Su", "Mo", "Ju"}));
        QCOMPARE(rowTexts(shown.view.bhavaTable(), 0),
                 (QStringList{"1", "Aries", "", "Su", "Mo", "Ju", "", "", "Ke", "Ve"}));
        QCOMPARE(rowTexts(shown.view.grahaTable(), 0),
                 (QStringList{"Su", "", "", "", "3", "Su", "Mo", "Ju", "", ""}));
        // The next chart's rows replace them in the same tables.
        shown.vm.updateFromRequest(nullptr, ChartDto(), sripatiWithLords({"Ma", "Ma", "Ma", "Ma", "Ma"}));
        QCOMPARE(shown.view.bhavaTable()->model()->rowCount(), 1);
        // In the bhava table the five division columns start at index 3, after the number, sign
        // and sputa.
        QCOMPARE(rowTexts(shown.view.bhavaTable(), 0).mid(3, 5), QStringList(5, QStringLiteral("Ma")));
    }

    void theLocalizedHeadersFollowTheLanguageAndTheFixedOnesStay() {
        SripatiShown shown;
        const QStringList bhavaEnglish = sripatiHeadings(shown.view.bhavaTable());
        const QStringList grahaEnglish = sripatiHeadings(shown.view.grahaTable());
        QCOMPARE(bhavaEnglish, (QStringList{"#", "Sign", "Sputa", "D-2", "D-3", "D-9", "D-12", "D-30",
                                            "Cusp Lord", "Midpoint Lord"}));
        QCOMPARE(grahaEnglish, (QStringList{"Planet", "Sign", "Sputa", "Nakshatra", "Pada", "D-2", "D-3",
                                            "D-9", "D-12", "D-30"}));
        LocalizationService::apply(QStringLiteral("si-LK"));
        const QStringList bhavaSinhala = sripatiHeadings(shown.view.bhavaTable());
        const QStringList grahaSinhala = sripatiHeadings(shown.view.grahaTable());
        // The number sign and the division names are the same in both languages. The remaining
        // four bhava headings must change.
        for (int i : {0, 3, 4, 5, 6, 7})
            QCOMPARE(bhavaSinhala.at(i), bhavaEnglish.at(i));
        for (int i : {1, 2, 8, 9})
            QVERIFY2(bhavaSinhala.at(i) != bhavaEnglish.at(i), qPrintable(bhavaSinhala.at(i)));
        // In the graha table the fixed headings are the last five, so everything from index 5 on
        // must match and everything before it must differ.
        QCOMPARE(grahaSinhala.mid(5), grahaEnglish.mid(5));
        for (int i = 0; i < 5; ++i)
            QVERIFY2(grahaSinhala.at(i) != grahaEnglish.at(i), qPrintable(grahaSinhala.at(i)));
        QCOMPARE(shown.view.sectionButtons().at(0)->text(),
                 LocalizationService::getString(QStringLiteral("Horoscope.Sripati.BhavaChart")));
    }

    void theChartIsReachableForPrinting() {
        SripatiShown shown;
        HouseChartControl* chart = shown.view.sripatiChart();
        QVERIFY(chart);
        QCOMPARE(chart->objectName(), QStringLiteral("sripatiChart"));
        QVERIFY(StyleClasses::has(chart, QStringLiteral("sripatiChart")));
        QCOMPARE(shown.view.findChildren<HouseChartControl*>().size(), 1);
        QCOMPARE(shown.view.viewModel(), &shown.vm);
        // Code that knows the view only as a QObject can read the model by property name, so the
        // property must yield the same object as the typed getter.
        QCOMPARE(shown.view.property("viewModel").value<QObject*>(), static_cast<QObject*>(&shown.vm));
    }
};

NV_TEST_CLASS(SripatiViewTest)
#include "SripatiViewTest.moc"
