/*
 * Opens one horoscope file in the main window, once in English and once in Sinhala, and follows
 * its chart from the server into the widgets, the vehicle window and an exported CSV file. The
 * result held by CalculationBoundary is the yardstick: grid rows and vehicle texts are compared
 * with it, and the CSV with the grid's rows. Language, file dialogs, window service and
 * calculation result are process-wide, so they are set before the window is built. Cleanup after
 * each language resets all of these but the window service, which stays until the end.
 */
#include "CsvReader.h"
#include "DevServerFixture.h"
#include "NvTest.h"
#include "OpeningFileDialogs.h"

#include "App/QtWindowService.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AspectInstanceViewModel.h"
#include "ViewModels/Horoscope/ChartInstanceViewModel.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/PlanetGridInstanceViewModel.h"
#include "ViewModels/Horoscope/SubGridInstanceViewModel.h"
#include "ViewModels/Horoscope/VahanaInfoViewModel.h"
#include "ViewModels/Horoscope/YogaInstanceViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/StatusPillDelegate.h"
#include "Views/Horoscope/MainHoroscopeView.h"
#include "Views/Horoscope/Regions/HoroscopeAspectWidget.h"
#include "Views/Horoscope/Regions/HoroscopeChartWidget.h"
#include "Views/Horoscope/Regions/HoroscopeDasaWidget.h"
#include "Views/Horoscope/Regions/HoroscopeLeftRailView.h"
#include "Views/Horoscope/Regions/HoroscopePlanetGridView.h"
#include "Views/Horoscope/Regions/HoroscopeSubGridWidget.h"
#include "Views/Horoscope/Regions/HoroscopeYogaWidget.h"
#include "Views/Horoscope/Windows/VahanaInfoWindow.h"
#include "Views/MainWindow.h"
#include "Views/ViewLocator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTableView>

using namespace nv;

namespace {

constexpr int gridServerWaitMs = 20000;

/// Opens the Colombo file and saves exports where the test says.
class ScriptedFileDialogs : public test::OpeningFileDialogs {
public:
    ScriptedFileDialogs()
        : OpeningFileDialogs(test::dataPath(QStringLiteral("horoscope/colombo.vrhf"))) {}
    // Set by the test before it exports. The title and filters below go the other way: saveFile
    // records them for the test to check.
    QString savePath;
    QString saveTitle;
    QStringList saveFilters;
    // Answers at once without showing a dialog. The optional is filled even for an empty path, so
    // this plays a user who accepts, not one who cancels.
    std::optional<QString> saveFile(QWidget*, const QString& title, const QString&,
                                    const QStringList& filters, const QString&) override {
        saveTitle = title;
        saveFilters = filters;
        return savePath;
    }
};

// One character of the Sinhala block, U+0D80 to U+0DFF, is enough, even among digits and Latin
// letters. Empty text gives false.
bool holdsSinhala(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0x0D80 && c.unicode() <= 0x0DFF; });
}

// Looks the label up in the language now in force, so it must be called after the language is
// applied. It searches the menu's own actions, not submenus, and gives nullptr when none matches.
QAction* entry(QMenu* menu, const QString& key) {
    const QString text = LocalizationService::getString(key);
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

/// The planet grid and the sub grid of the main tab's default layout, filled from a file's chart of the
/// stand-in server that ctest starts, with every other widget of that layout, in English and Sinhala.
class GridWidgetsEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // When this fails, Qt Test runs none of the test functions, so a missing server is
        // reported once instead of as a series of timeouts.
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        CalcEdition::configure();
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        // Pairs the view model with its window, for the vehicle entry to open later through the
        // window service.
        ui::ViewLocator::add<ui::VahanaInfoViewModel, ui::VahanaInfoWindow>();
        ui::WindowService::setCurrent(std::make_shared<ui::QtWindowService>());
    }
    void cleanupTestCase() { ui::WindowService::setCurrent(nullptr); }
    // Runs after each language, also when a check failed halfway.
    void cleanup() {
        // The vehicle window is a top-level window that the test does not close itself. Left open,
        // it could be taken for the next language's.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<ui::VahanaInfoWindow*>(widget))
                widget->close();
        ui::FileDialogs::setInstance(nullptr);
        LocalizationUi::apply(QStringLiteral("en"));
        // Without this the next language's first wait would be met by the previous result.
        CalculationBoundary::reset();
    }

    void everyWidgetOfTheDefaultLayoutFillsFromAFilesChart_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK");
    }
    void everyWidgetOfTheDefaultLayoutFillsFromAFilesChart() {
        QFETCH(QString, language);
        const bool sinhala = language == QLatin1String("si-LK");
        LocalizationUi::apply(language);
        auto dialogs = std::make_unique<ScriptedFileDialogs>();
        // Ownership moves to FileDialogs below. This pointer stays usable until cleanup replaces
        // the instance, which is after the test has returned.
        ScriptedFileDialogs* files = dialogs.get();
        files->savePath = QDir(test::scratchFolder()).filePath(QStringLiteral("grid-%1.csv").arg(language));
        // A file left by an earlier run could otherwise pass for this run's export.
        QFile::remove(files->savePath);
        ui::FileDialogs::setInstance(std::move(dialogs));
        // Declared before the window and so destroyed after it, as the window holds a pointer to
        // it.
        ui::MainWindowViewModel vm;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&vm);
        window.resize(1280, 800);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, gridServerWaitMs);

        auto* rail = window.findChild<ui::HoroscopeLeftRailView*>();
        QVERIFY(rail);
        test::openFileFromMenu(window);
        QTRY_COMPARE_WITH_TIMEOUT(rail->nameLabel()->text(), QStringLiteral("Nimal Perera"),
                                  gridServerWaitMs);
        // Taken once the rail shows the file's person, so that it is not the chart the window
        // calculated on opening.
        const auto result = CalculationBoundary::natalResult();
        QVERIFY(result && result->rashiTables);
        const VargaTables& tables = *result->rashiTables;

        // Every one of the seven widgets is there and shows this chart; the Tath Kala tab has its own.
        auto* main = window.findChild<ui::MainHoroscopeView*>();
        QVERIFY(main);
        auto* chart = main->findChild<ui::HoroscopeChartWidget*>();
        auto* dasa = main->findChild<ui::HoroscopeDasaWidget*>();
        auto* aspects = main->findChild<ui::HoroscopeAspectWidget*>();
        auto* yogas = main->findChild<ui::HoroscopeYogaWidget*>();
        auto* subGrid = main->findChild<ui::HoroscopeSubGridWidget*>();
        auto* planets = main->findChild<ui::HoroscopePlanetGridView*>();
        QVERIFY(chart && dasa && aspects && yogas && subGrid && planets);
        QTRY_VERIFY_WITH_TIMEOUT(chart->viewModel()->natalChartHouses().size() == 12, gridServerWaitMs);
        // Dasas and aspects are waited for, as they may arrive after the chart. Yogas and both
        // grids are checked without a wait and must be filled by then.
        QTRY_VERIFY_WITH_TIMEOUT(!dasa->viewModel()->dasaRows().isEmpty(), gridServerWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!aspects->viewModel()->aspectRows().isEmpty(), gridServerWaitMs);
        QVERIFY(!yogas->viewModel()->yogaRows().isEmpty());
        QCOMPARE(planets->viewModel()->result(), result);
        // Also fixes the mode the grid opens in: BasicBody here, and Erashtaka for the sub grid.
        QCOMPARE(planets->viewModel()->gridRows(), *tables.gridRows->find(MainGridMode::BasicBody));
        QCOMPARE(planets->table()->model()->rowCount(), planets->viewModel()->gridRows().size());
        // Needed beside the comparison above, which two empty lists would pass.
        QVERIFY(planets->table()->model()->rowCount() > 0);
        QCOMPARE(subGrid->viewModel()->subGridRows(), *tables.subGridRows->find(SubGridMode::Erashtaka));
        QVERIFY(subGrid->table()->model()->rowCount() > 0);
        // Checks both directions: Sinhala letters must appear in Sinhala and must not in English.
        // A missing detail or item counts as empty text.
        QCOMPARE(holdsSinhala(subGrid->viewModel()->subGridRows().first().detail.value_or(QString()) +
                              subGrid->viewModel()->subGridRows().first().item.value_or(QString())),
                 sinhala);
        // The pills keep their colours in Sinhala: the words they read stay the converter's.
        int coloured = 0;
        // Each row offers two words, and one counts when its pill background is not fully
        // transparent. A row with a coloured status and a plain avastha adds one; a single
        // coloured word in the whole grid is enough.
        for (const TathKalaGridRowDto& row : planets->viewModel()->gridRows())
            for (const auto& word : {row.status, row.avastha})
                if (ui::StatusPillDelegate::lookOf(word.value_or(QString()), QBrush(Qt::black))
                        .background.color()
                        .alpha())
                    ++coloured;
        QVERIFY(coloured > 0);

        // Each of the six modes shows rows.
        QMenu* menu = subGrid->widgetMenu();
        // The menu's first six actions stand in the order of the enum, so mode 5 is the sixth
        // action. The mode must change at once, while its rows may come later.
        for (int mode = 5; mode >= 0; --mode) {
            menu->actions().at(mode)->trigger();
            QCOMPARE(subGrid->viewModel()->subGridMode(), SubGridMode(mode));
            QTRY_VERIFY2_WITH_TIMEOUT(!subGrid->viewModel()->subGridRows().isEmpty(),
                                      qPrintable(QStringLiteral("mode %1").arg(mode)), gridServerWaitMs);
        }

        // Saturn's vehicle opens with the server's names and results.
        QAction* vahanaEntry = entry(menu, QStringLiteral("NvString.Window.Vahana.Title"));
        QVERIFY(vahanaEntry && vahanaEntry->isVisible());
        vahanaEntry->trigger();
        ui::VahanaInfoWindow* vahana = nullptr;
        // Searched right after the trigger, with no wait: the window must exist by the time the
        // action returns.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<ui::VahanaInfoWindow*>(widget))
                vahana = found;
        QVERIFY(vahana);
        QVERIFY(result->insights && result->insights->vahana);
        const VahanaInfo& served = *result->insights->vahana;
        QCOMPARE(vahana->transitName()->text(), served.transitName.value_or(QString()));
        QCOMPARE(vahana->transitResult()->text(), served.transitResult.value_or(QString()));
        QCOMPARE(vahana->natalName()->text(), served.natalName.value_or(QString()));
        QCOMPARE(vahana->natalResult()->text(), served.natalResult.value_or(QString()));
        // A text the server left out is compared as empty, and an empty label would match it. This
        // makes sure that the transit name really is there.
        QVERIFY(!vahana->transitName()->text().isEmpty());
        QVERIFY(!vahana->saturnLine()->text().isEmpty());

        // "Export to CSV" writes what a CSV reader reads back row for row.
        QAction* exportCsv = entry(planets->widgetMenu(), QStringLiteral("NvString.Menu.ExportCsv"));
        QVERIFY(exportCsv);
        exportCsv->trigger();
        // Title and filter are looked up in the current language, so an English dialog in the
        // Sinhala run fails.
        QCOMPARE(files->saveTitle, LocalizationService::getString(QStringLiteral("NvString.Dialog.File.ExportCsv")));
        QCOMPARE(files->saveFilters.value(0),
                 LocalizationService::getString(QStringLiteral("NvString.Dialog.Filter.CsvFiles")));
        QFile csv(files->savePath);
        // The old file was removed above, so opening succeeds only if the export has written a new
        // one before trigger returned.
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = csv.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The three bytes of the UTF-8 byte order mark are cut off first, or they would become
        // part of the first heading.
        const QList<QStringList> records = test::readCsv(QString::fromUtf8(bytes.mid(3)));
        const QList<TathKalaGridRowDto>& rows = planets->viewModel()->gridRows();
        // One heading record comes before the rows: 9 rows make 10 records.
        QCOMPARE(records.size(), rows.size() + 1);
        // The same width everywhere shows that commas and quotes inside a cell were escaped; one
        // bare comma would make 13 fields.
        for (const QStringList& record : records)
            QCOMPARE(record.size(), 12);
        // Record 0 is the heading, so row i is found in record i + 1.
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(records.at(i + 1), ui::PlanetGridInstanceViewModel::cells(rows.at(i)));
        // The headings are translated too, and hold no Sinhala in the English run.
        QCOMPARE(holdsSinhala(records.first().join(QString())), sinhala);
        window.close();
    }
};

NV_TEST_CLASS(GridWidgetsEndToEndTest)
#include "GridWidgetsEndToEndTest.moc"
