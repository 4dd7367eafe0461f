/*
 * Opens a chart file in a real main window and compares the tables and texts of five tabs with the
 * calculation result that the server sent for it. Expected values are mostly worked out from that
 * result or from sums that must agree, not from fixed listings. One case covers the ashtakavarga,
 * aspects and astronomy tabs, the other the predictions and Sripati tabs with the report export.
 * Both end in Sinhala, so the state shared by the process, which is the language and the last
 * natal result, is reset before each case.
 */
#include "DevServerFixture.h"
#include "NvTest.h"
#include "OpeningFileDialogs.h"

#include "Controls/Horoscope/AshtakaVargaChartControl.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Horoscope/AshtakaVargaView.h"
#include "Views/Horoscope/AspectsView.h"
#include "Views/Horoscope/AstronomyView.h"
#include "Views/Horoscope/PredictionsView.h"
#include "Views/Horoscope/SripatiView.h"
#include "Views/MainWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTableView>

using namespace nv;

namespace {

// The upper limit for each wait on the server. A wait ends as soon as its condition is met.
constexpr int serverWaitMs = 20000;

// The matrix is made of plain labels told apart by their dynamic property "nvCell". The tests ask
// for "heading", "tinted" and "plain". A label without the property yields an empty string and is
// left out.
QList<QLabel*> matrixLabels(const ui::AspectsView* view, const char* kind) {
    QList<QLabel*> found;
    for (QLabel* label : view->body()->findChildren<QLabel*>())
        if (label->property("nvCell").toString() == QLatin1String(kind))
            found << label;
    return found;
}

// True as soon as one character lies in the Sinhala block, so numbers or Latin signs within the
// text do no harm. Empty text gives false.
bool isSinhala(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[\\x{0D80}-\\x{0DFF}]")));
}

// Opens the Colombo file and saves wherever the test says, noting the save picker's title.
class ChartAndSaveDialogs : public test::OpeningFileDialogs {
public:
    // The list of titles belongs to the caller and must outlive this object. The test gives the
    // object away to FileDialogs, and the list is how it still sees what was asked.
    ChartAndSaveDialogs(QString chart, QString save, QStringList* titles)
        : OpeningFileDialogs(std::move(chart))
        , m_save(std::move(save))
        , m_titles(titles) {}
    // Answers with the fixed path whatever folder, filter or name is suggested. It never returns
    // an empty optional, so a cancelled save is not played here.
    std::optional<QString> saveFile(QWidget*, const QString& title, const QString&, const QStringList&,
                                    const QString&) override {
        *m_titles << title;
        return m_save;
    }

private:
    QString m_save;
    // Not owned.
    QStringList* m_titles;
};

} // namespace

/// The ashtakavarga, aspects, astronomy, predictions and Sripati tabs on a file's chart, through the
/// program's gateway to the stand-in server that ctest starts, in English and then in Sinhala.
class TableTabsEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    // The server is checked before anything else is set up. When this function fails, Qt Test runs
    // none of the cases.
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        const CalcEdition::Clients clients = CalcEdition::build(
            BuildMetadata::program(), [] { return std::make_shared<QtHttpTransport>(); },
            AccountTokenStore::makeDefault());
        // The service is installed for the whole process, and the windows made by the cases below
        // calculate through it.
        CalcServices::setCurrent(std::make_shared<RemoteCalcService>(clients.calculationHttp));
        LocalizationService::apply(QStringLiteral("en"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }
    void cleanupTestCase() {
        CalcServices::setCurrent(nullptr);
        LocalizationService::apply(QStringLiteral("en"));
    }
    void init() {
        // The case before may have ended in Sinhala, while the cases compare English status texts.
        LocalizationService::apply(QStringLiteral("en"));
        // Each case waits for its own window's first chart.
        CalculationBoundary::reset();
    }

    void aFilesChartFillsTheThreeTables() {
        ui::FileDialogs::setInstance(std::make_unique<test::OpeningFileDialogs>(
            test::dataPath(QStringLiteral("horoscope/colombo.vrhf"))));
        // The guard restores the dialogs on every way out, including the early return of a failed
        // check.
        const auto restore = qScopeGuard([] { ui::FileDialogs::setInstance(nullptr); });
        ui::MainWindowViewModel vm;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&vm);
        window.show();
        auto* horoscope = window.findChild<ui::MainHoroscopeViewModel*>();
        // The start-up chart has to be in before the file is opened, so that the result read below
        // is the file's.
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);

        test::openFileFromMenu(window);
        QTRY_COMPARE_WITH_TIMEOUT(vm.statusBarMessage(),
                                  QStringLiteral("Main: Nimal Perera · 1985 July 14 06:45:30"), serverWaitMs);
        // Kept to tell this chart from the Sinhala one later, by comparing the result objects.
        const auto result = horoscope->currentResult();
        QVERIFY(result);

        auto* ashtakaVarga = window.findChild<ui::AshtakaVargaView*>();
        QVERIFY(ashtakaVarga);
        // Charts 0 to 6 belong to the seven planets, and chart 7 holds their total. Its points are
        // optional, so they are checked before use, with one number for each sign.
        const std::optional<QList<int>> total = ashtakaVarga->charts().at(7)->points();
        QVERIFY(total && total->size() == 12);
        int sum = 0;
        for (int sign = 0; sign < 12; ++sign) {
            int column = 0;
            // Rows 0 to 6 are the planets. Column 0 is not a sign, so sign 0 is read from column 1
            // and sign 11 from column 12. The seven numbers of a column must add up to the total
            // chart's number for that sign.
            for (int planet = 0; planet < 7; ++planet)
                column += ashtakaVarga->table()->model()->index(planet, sign + 1).data().toInt();
            QCOMPARE(total->at(sign), column);
            sum += total->at(sign);
        }
        // In ashtakavarga the seven planets give 337 points in all, wherever they stand, so this
        // sum does not depend on the chart in the file.
        QCOMPARE(sum, 337);
        // Row 7 follows the seven planets and column 13 follows the twelve signs, so this cell is
        // the grand total.
        QCOMPARE(ashtakaVarga->table()->model()->index(7, 13).data().toInt(), 337);

        auto* aspects = window.findChild<ui::AspectsView*>(QStringLiteral("AspectsTabView"));
        QVERIFY(aspects);
        QCOMPARE(matrixLabels(aspects, "heading").size(), 9);
        // The expected number of tinted cells is counted from the server's rows, where a cell with
        // a colour is a marked one.
        int marked = 0;
        for (const AspectMatrixRow& row : *result->aspectMatrixRows)
            for (const AspectMatrixCell& cell : *row.cells)
                marked += cell.color ? 1 : 0;
        // Without at least one marked cell the next comparison could pass on a matrix that shows
        // no aspects.
        QVERIFY(marked > 0);
        QCOMPARE(matrixLabels(aspects, "tinted").size(), marked);
        // The matrix is 9 by 9. With 20 marked cells, for example, 81 - 20 = 61 must be plain.
        QCOMPARE(matrixLabels(aspects, "plain").size(), 81 - marked);

        auto* astronomy = window.findChild<ui::AstronomyView*>(QStringLiteral("AstronomyTabView"));
        QVERIFY(astronomy);
        QCOMPARE(astronomy->table()->model()->rowCount(), result->tathKalaChart->planets->size());

        // In Sinhala the server names the bodies in Sinhala.
        LocalizationService::apply(QStringLiteral("si-LK"));
        test::openFileFromMenu(window);
        QTRY_VERIFY_WITH_TIMEOUT(horoscope->currentResult() != result, serverWaitMs);
        // The result can change before the labels are redrawn, so the first heading is waited for
        // and then all of them are checked.
        QTRY_VERIFY_WITH_TIMEOUT(isSinhala(matrixLabels(aspects, "heading").first()->text()), serverWaitMs);
        for (QLabel* heading : matrixLabels(aspects, "heading"))
            QVERIFY2(isSinhala(heading->text()), qPrintable(heading->text()));
        // Column 0 holds the body's name.
        for (int row = 0; row < astronomy->table()->model()->rowCount(); ++row) {
            const QString body = astronomy->table()->model()->index(row, 0).data().toString();
            QVERIFY2(isSinhala(body), qPrintable(body));
        }
    }

    void aFilesChartFillsBothTabsAndExports() {
        const QString exported = QDir(test::scratchFolder()).filePath(QStringLiteral("predictions.txt"));
        QStringList saveTitles;
        ui::FileDialogs::setInstance(std::make_unique<ChartAndSaveDialogs>(
            test::dataPath(QStringLiteral("horoscope/colombo.vrhf")), exported, &saveTitles));
        // Declared after the list of titles, so it runs before the list is destroyed and the
        // dialogs never hold a dangling pointer.
        const auto restore = qScopeGuard([] { ui::FileDialogs::setInstance(nullptr); });
        ui::MainWindowViewModel vm;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&vm);
        window.show();
        auto* horoscope = window.findChild<ui::MainHoroscopeViewModel*>();
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);

        // The next wait looks for a result that differs from this one. If this were still null,
        // the start-up chart itself would be taken for the file's.
        QTRY_VERIFY_WITH_TIMEOUT(horoscope->currentResult() != nullptr, serverWaitMs);
        const auto startup = horoscope->currentResult();
        test::openFileFromMenu(window);
        QTRY_VERIFY_WITH_TIMEOUT(horoscope->currentResult() != startup, serverWaitMs);
        const auto result = horoscope->currentResult();
        // The parts are tested from the outside in, because the checks below dereference them
        // without asking again.
        QVERIFY(result && result->sripati && result->insights && result->insights->healthReport);

        auto* predictions = window.findChild<ui::PredictionsView*>();
        QVERIFY(predictions);
        // The health report comes with the chart, so the view must show exactly that text,
        // although perhaps a little later than the result changes.
        QTRY_COMPARE_WITH_TIMEOUT(predictions->healthText()->toPlainText(), *result->insights->healthReport,
                                  serverWaitMs);
        // The transit text counts from the natal Moon until another base is chosen.
        QTRY_VERIFY_WITH_TIMEOUT(
            predictions->transitText()->toPlainText().contains(QStringLiteral("natal Moon")), serverWaitMs);

        auto* sripati = window.findChild<ui::SripatiView*>();
        QVERIFY(sripati);
        // Two empty tables would also have equal row counts, so the rows are first shown to exist.
        QVERIFY(!result->sripati->bhavaRows->isEmpty());
        QCOMPARE(sripati->bhavaTable()->model()->rowCount(), result->sripati->bhavaRows->size());
        QCOMPARE(sripati->grahaTable()->model()->rowCount(), result->sripati->grahaRows->size());
        QCOMPARE(sripati->grahaTable()->model()->index(0, 0).data().toString(),
                 result->sripati->grahaRows->first().planet.value_or(QString()));

        // Index 2 is the natal Sun. The new text is waited for, since the export below is compared
        // with what is on the screen.
        predictions->baseChooser()->setCurrentIndex(2);
        QTRY_VERIFY_WITH_TIMEOUT(
            predictions->transitText()->toPlainText().contains(QStringLiteral("natal Sun")), serverWaitMs);

        // The click runs the export before it returns, so the title, the file and the status line
        // can be checked without waiting.
        predictions->exportButton()->click();
        // Comparing the whole list also proves that the picker was opened just once.
        QCOMPARE(saveTitles, QStringList{QStringLiteral("Save Prediction Report")});
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll());
        QVERIFY(written.startsWith(QStringLiteral("Horoscope Predictions\n=====================\n\n")));
        // The transit text is followed by an empty line, while the health text closes the file
        // with a single line break.
        QVERIFY(written.contains(QStringLiteral("-------------------\n") +
                                 predictions->transitText()->toPlainText() + QStringLiteral("\n\n")));
        QVERIFY(written.endsWith(QStringLiteral("------------------\n") +
                                 predictions->healthText()->toPlainText() + QStringLiteral("\n")));
        // The status line gives the file's name without its folder.
        QCOMPARE(vm.statusBarMessage(), QStringLiteral("Report exported to: predictions.txt"));

        // Every text the server wrote for the chart on screen is asked for again in the new language.
        LocalizationService::apply(QStringLiteral("si-LK"));
        // Nothing is opened again here: the change of language alone must bring the new texts.
        // Each has its own wait, because they need not arrive together.
        QTRY_VERIFY_WITH_TIMEOUT(isSinhala(predictions->transitText()->toPlainText()), serverWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(isSinhala(predictions->healthText()->toPlainText()), serverWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(isSinhala(sripati->bhavaTable()->model()->index(0, 1).data().toString()),
                                 serverWaitMs);
    }
};

// Q_OBJECT in a .cpp file requires the moc include that follows the class.
NV_TEST_CLASS(TableTabsEndToEndTest)
#include "TableTabsEndToEndTest.moc"
