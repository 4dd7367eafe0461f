/*
 * Drives the main window's print and export paths through its menu, messages and toolbar buttons,
 * and checks which dialog opens, which file name is suggested and which status text follows. A
 * `Harness` puts recorders in place of the file picker and the dialog runner and a fake behind the
 * calculation service, so the window's actions end up in lists the tests read. Actions may finish
 * later in the event loop, so tests trigger first and then wait for a list to grow or a text to
 * arrive. The current chart, the picker, the calculation service and the messenger are shared by
 * the whole process. The harness gives back the picker and the service when it ends, and the
 * per-test cleanup drops the chart.
 */
#include "FakeGateway.h"
#include "FileSizeLimit.h"
#include "NvTest.h"
#include "RecordingFileDialogs.h"

#include "Controls/Horoscope/HouseChartControl.h"
#include "Controls/Horoscope/NatalChartControl.h"
#include "Controls/Horoscope/SudarshanaChakraControl.h"
#include "Models/Messages/NavigateToTabMessage.h"
#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Models/Messages/SendChartToMarriageMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Printing/PrintSelectionOption.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AshtakaVargaViewModel.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "ViewModels/Printing/PrintSelectionViewModel.h"
#include "Views/Horoscope/AshtakaVargaView.h"
#include "Views/Horoscope/ChartsToolbar.h"
#include "Views/Horoscope/ChartsView.h"
#include "Views/Horoscope/DefaultToolbar.h"
#include "Views/Horoscope/HoroscopeToolbar.h"
#include "Views/Horoscope/KpToolbar.h"
#include "Views/Horoscope/PredictionsView.h"
#include "Views/Horoscope/SripatiView.h"
#include "Views/Horoscope/TathKalaToolbar.h"
#include "Views/MainWindow.h"
#include "Views/MainWindowPrinting.h"
#include "Views/Marriage/MarriageToolbar.h"
#include "Views/Printing/PrintPreviewWindow.h"
#include "Views/Printing/PrintSelectionWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <stdexcept>

using namespace nv;
using namespace nv::ui;

// Makes the enum known to Qt's meta types, so that it can be a test data column and be read back
// by QFETCH, as `activeContextAndExportNames` does.
Q_DECLARE_METATYPE(nv::PrintDocumentType)

namespace {

// What the window opened: the dialog's class and, for a preview, its kind; for the selection, its
// category. A selection is answered with `choose` when set, else cancelled.
struct Opened {
    // The class name with its namespaces, as the meta object gives it, for example
    // "nv::ui::PrintPreviewWindow".
    QString dialog;
    // Unset for a dialog other than the preview, so compare `dialog` before reading through it.
    std::optional<PrintDocumentType> kind;
    QString category;
};

// Gives each window a state file in a folder of its own: the counter goes up with every call, so
// two harnesses in one run do not share a saved window state.
QString statePath() {
    static int n = 0;
    const QString folder = test::scratchFolder() + QStringLiteral("/print-window%1").arg(++n);
    QDir().mkpath(folder);
    return folder + QStringLiteral("/window-state.json");
}

// Sets a chart of which only the person's name matters here; the request and the result are
// default-made. Passing nullopt leaves a chart present but without a name, which is a different
// case from having no chart at all.
void setCurrentChart(const std::optional<QString>& name) {
    auto metadata = std::make_shared<HoroscopeFileMetadata>();
    metadata->userName = name;
    CalculationBoundary::setCurrentChart(std::make_shared<TathKalaCalculationRequest>(), metadata,
                                         std::make_shared<TathKalaCalculationResult>());
}

// Members are built in the order they stand, so the fake service is installed before the view
// model and the window are made. Keep `service` first when adding members.
struct Harness {
    std::shared_ptr<test::FakeCalcService> service = test::installFakeGateway();
    MainWindowViewModel vm;
    MainWindow window{statePath()};
    QList<Opened> opened;
    // Stands in for the user's choice in the selection window. It is read when the dialog opens,
    // so set it before the trigger.
    std::function<void(PrintSelectionWindow&)> choose;
    QObject listener;
    QStringList statuses;
    // Gets an entry for each save picker the window asks for, a cancelled one included, so its
    // size tells whether an export got as far as the picker.
    QList<test::SaveCall> saves;

    // `answer` is the path the save picker returns; without it the picker counts as cancelled, and
    // the suggested name can be checked with no file written.
    explicit Harness(std::optional<QString> answer = std::nullopt) {
        FileDialogs::setInstance(std::make_unique<test::RecordingFileDialogs>(&saves, std::move(answer)));
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            &listener, [this](const UpdateStatusBarMessage& m) { statuses << m.value; });
        window.setViewModel(&vm);
        // Records the dialog and returns without running it, so no modal loop holds up the test. A
        // dialog left alone here ends as if the user had closed it.
        window.setDialogRunner([this](QDialog& dialog) {
            Opened entry{QString::fromLatin1(dialog.metaObject()->className()), std::nullopt, QString()};
            if (auto* preview = qobject_cast<PrintPreviewWindow*>(&dialog))
                entry.kind = preview->documentType();
            if (auto* selection = qobject_cast<PrintSelectionWindow*>(&dialog)) {
                entry.category = selection->viewModel()->selectedCategory();
                // Logged before `choose` runs, because a choice can open a preview through this
                // same runner. The selection is then entry 0 and its preview entry 1.
                opened << entry;
                if (choose)
                    choose(*selection);
                // The selection is already in the list; going on would log it twice.
                return;
            }
            opened << entry;
        });
        // A fixed clock makes the time in export names predictable: 5 March 2026, 14:07 becomes
        // "20260305_1407".
        window.printing()->setClock([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7)); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // This body runs before the members are destroyed, so the picker that holds a pointer to
    // `saves` is removed while the list still exists, and the waiting calls are ended while the
    // window is still there.
    ~Harness() {
        FileDialogs::setInstance(nullptr);
        test::endWaitingCalls(*service);
        CalcServices::setCurrent(nullptr);
    }
    // Switches tabs by message instead of touching the tab widget. Tests read the shown page
    // straight after this call, so they count on the message being handled before `send` returns.
    void showTab(AppTab tab) { Messenger::instance().send(NavigateToTabMessage{tab}); }
    // Looks in the More menu for the submenu with `menuKey`, then for the item with `key` inside
    // it. Matching goes by the text key stored on the action and not by its label, so the language
    // does not matter. Returns null when either is not found; `menuKey` must belong to an action
    // that has a submenu.
    QAction* menuItem(const char* menuKey, const char* key) {
        for (QAction* a : window.moreMenu()->actions())
            if (a->property("nvKey").toString() == QLatin1String(menuKey))
                for (QAction* item : a->menu()->actions())
                    if (item->property("nvKey").toString() == QLatin1String(key))
                        return item;
        return nullptr;
    }
};

} // namespace

// A slot ending in `_data` supplies rows to the slot of the same name, which QTest runs once per
// row, so each row gets a fresh harness.
class MainWindowPrintTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }
    // Runs after every test and every data row, so a chart set by one cannot reach the next. The
    // tests that need an absent chart rely on this.
    void cleanup() { CalculationBoundary::reset(); }

    void everyPrintEntryIsEnabledAndOpensItsDocument_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("dialog");
        // An int and not the enum, so that -1 can mark the row whose dialog is the selection,
        // which has no document kind.
        QTest::addColumn<int>("kind");
        const QString print = QStringLiteral("NvString.Menu.Print");
        const QString preview = QStringLiteral("nv::ui::PrintPreviewWindow");
        QTest::newRow("Preview") << print << "NvString.Menu.Preview"
                                 << "nv::ui::PrintSelectionWindow" << -1;
        QTest::newRow("Book") << print << "NvString.Print.Menu.Book" << preview
                              << int(PrintDocumentType::Book);
        QTest::newRow("Graha Detail")
            << print << "NvString.Print.Page.GrahaDetail" << preview << int(PrintDocumentType::GrahaDetail);
        QTest::newRow("Varga") << print << "NvString.Print.Page.Varga" << preview
                               << int(PrintDocumentType::Varga);
        QTest::newRow("Bhava Chart") << print << "NvString.Print.Page.BhavaChart" << preview
                                     << int(PrintDocumentType::HouseCusps);
        QTest::newRow("KP Chart") << print << "NvString.Print.Page.KpChart" << preview
                                  << int(PrintDocumentType::Kp);
        QTest::newRow("KP Details") << print << "NvString.Print.Page.KpDetails" << preview
                                    << int(PrintDocumentType::KpDetails);
        QTest::newRow("Vimsottari") << print << "NvString.Print.Page.VimsottariDasa" << preview
                                    << int(PrintDocumentType::VimsottariDasa);
        QTest::newRow("Yogini") << print << "NvString.Print.Page.YoginiDasa" << preview
                                << int(PrintDocumentType::YoginiDasa);
        // The one row outside the Print submenu: the item sits under Edit and opens a preview of
        // the chart page, not a save picker.
        QTest::newRow("Copy to PDF previews the chart page")
            << "NvString.Menu.Edit"
            << "NvString.Menu.CopyToPdf" << preview << int(PrintDocumentType::ChartPage);
    }
    void everyPrintEntryIsEnabledAndOpensItsDocument() {
        QFETCH(QString, menu);
        QFETCH(QString, key);
        QFETCH(QString, dialog);
        QFETCH(int, kind);
        Harness h;
        setCurrentChart(QStringLiteral("Rama"));
        QAction* item = h.menuItem(qPrintable(menu), qPrintable(key));
        QVERIFY(item && item->isEnabled());
        item->trigger();
        QTRY_COMPARE(h.opened.size(), 1);
        QCOMPARE(h.opened.at(0).dialog, dialog);
        // Reading through the optional is sound at this point: rows with a kind name the preview
        // class, and the comparison above has already ended the test if another dialog opened.
        if (kind >= 0)
            QCOMPARE(int(*h.opened.at(0).kind), kind);
    }

    void withoutAChartAHoroscopeDocumentShowsNothingButTheMarriagePagePreviews() {
        Harness h;
        h.menuItem("NvString.Menu.Print", "NvString.Print.Menu.Book")->trigger();
        // Lets the event loop run for a moment so that a late dialog would be caught. A QTRY check
        // would pass at once, since the list starts out empty.
        QTest::qWait(20);
        QVERIFY(h.opened.isEmpty());
        h.choose = [](PrintSelectionWindow& w) {
            // Index 12 is the marriage page in the list of options, as the expected kind below
            // shows. `marriageExportNeedsAKutaResult` uses the same index, so a change in the
            // order of options affects both.
            w.viewModel()->previewOption(PrintSelectionOption::all().at(12));
        };
        h.menuItem("NvString.Menu.Print", "NvString.Menu.Preview")->trigger();
        // Two entries, the selection and then the preview. The Book request before them must have
        // added none, or the count would be three.
        QTRY_COMPARE(h.opened.size(), 2);
        QCOMPARE(h.opened.at(1).kind, std::optional(PrintDocumentType::Marriage));
    }

    void activeContextAndExportNames_data() {
        QTest::addColumn<int>("tab");
        // Cast to `ChartsViewMode` below: 0 is the gallery, 1 sudarshana and 2 sarvatobhadra. It
        // decides the kind in the Charts rows; the other rows pass 0.
        QTest::addColumn<int>("chartsMode");
        QTest::addColumn<PrintDocumentType>("kind");
        QTest::newRow("house tab") << int(AppTab::HouseChart) << 0 << PrintDocumentType::HouseCusps;
        QTest::newRow("charts in sarvatobhadra")
            << int(AppTab::Charts) << 2 << PrintDocumentType::Sarvatobhadra;
        QTest::newRow("charts in sudarshana") << int(AppTab::Charts) << 1 << PrintDocumentType::Sudarshana;
        QTest::newRow("charts gallery: the report")
            << int(AppTab::Charts) << 0 << PrintDocumentType::Horoscope;
        QTest::newRow("graphs: the report") << int(AppTab::Graphs) << 0 << PrintDocumentType::Horoscope;
        QTest::newRow("predictions: the report")
            << int(AppTab::Predictions) << 0 << PrintDocumentType::Horoscope;
        QTest::newRow("tath kala: the report") << int(AppTab::TathKala) << 0 << PrintDocumentType::Horoscope;
        QTest::newRow("main: the report") << int(AppTab::Main) << 0 << PrintDocumentType::Horoscope;
        QTest::newRow("ashtaka varga") << int(AppTab::AshtakaVarga) << 0 << PrintDocumentType::AshtakaVarga;
        QTest::newRow("sripati") << int(AppTab::Sripati) << 0 << PrintDocumentType::Sripati;
    }
    void activeContextAndExportNames() {
        QFETCH(int, tab);
        QFETCH(int, chartsMode);
        QFETCH(PrintDocumentType, kind);
        Harness h;
        setCurrentChart(QStringLiteral("Rama"));
        auto* main =
            qobject_cast<MainHoroscopeViewModel*>(h.window.resource(QStringLiteral("MainHoroscopeVm")));
        // Set before the tab is shown, so the print context is read with both the tab and the mode
        // in place.
        main->chartsTab()->setSelectedViewMode(static_cast<ChartsViewMode>(chartsMode));
        h.showTab(static_cast<AppTab>(tab));
        QCOMPARE(h.window.printing()->getActivePrintContext().second, kind);
        // The menu's export of that kind, its picker cancelled.
        h.menuItem("NvString.Menu.Print", "NvString.Menu.ExportPdf")->trigger();
        QTRY_COMPARE(h.saves.size(), 1);
        // Only two kinds have their file name prefix fixed here. For the others the prefix is
        // empty and matches whatever is suggested, so those rows show that the picker opened,
        // while the kind itself is settled by the context check above.
        const QString prefix = kind == PrintDocumentType::Horoscope       ? QStringLiteral("Horoscope_")
                               : kind == PrintDocumentType::Sarvatobhadra ? QStringLiteral("Sarvatobhadra_")
                                                                          : QString();
        QVERIFY2(h.saves.at(0).suggested.startsWith(prefix), qPrintable(h.saves.at(0).suggested));
        // Cancelling the picker is not a failure: it leaves the status bar without a message.
        QVERIFY(h.statuses.isEmpty());
    }

    // Names are built as kind, person and time. "Rama" gives "Kp_Rama_20260305_1407.pdf", a chart
    // without a name puts "Export" in the person's place, and "a/b" becomes "a_b", since a slash
    // would be read as a folder. The picker is cancelled each time, so one harness serves the
    // three cases and `saves` grows by one per call.
    void exportNamesCarryThePersonOrExport() {
        Harness h;
        setCurrentChart(QStringLiteral("Rama"));
        h.window.printing()->exportPdfForDocTypeAsync(PrintDocumentType::Kp);
        QTRY_COMPARE(h.saves.size(), 1);
        QCOMPARE(h.saves.at(0).suggested, QStringLiteral("Kp_Rama_20260305_1407.pdf"));
        QCOMPARE(h.saves.at(0).filters, QStringList{QStringLiteral("PDF Document (*.pdf)")});
        setCurrentChart(std::nullopt);
        h.window.printing()->exportPdfForDocTypeAsync(PrintDocumentType::Kp);
        QTRY_COMPARE(h.saves.size(), 2);
        QCOMPARE(h.saves.at(1).suggested, QStringLiteral("Kp_Export_20260305_1407.pdf"));
        setCurrentChart(QStringLiteral("a/b"));
        h.window.printing()->exportPdfForDocTypeAsync(PrintDocumentType::Kp);
        QTRY_COMPARE(h.saves.size(), 3);
        QCOMPARE(h.saves.at(2).suggested, QStringLiteral("Kp_a_b_20260305_1407.pdf"));
    }

    void aBuilderThatThrowsShowsExportFailed() {
        // The picker needs a path to answer with; a cancelled one would end the export before a
        // failure could be reported.
        Harness h(test::scratchFolder() + QStringLiteral("/never.pdf"));
        setCurrentChart(QStringLiteral("Rama"));
        h.window.printing()->setInputBuilder([](PrintDocumentType, QObject*, QList<int>,
                                                DateTime) -> QCoro::Task<std::optional<PrintDocumentInput>> {
            throw std::runtime_error("the builder broke");
            // Not reached, but the `co_return` makes the lambda a coroutine. The exception is
            // therefore kept in the task and comes out where the task is awaited, as it would from
            // a real builder, and not from the call itself.
            co_return std::nullopt;
        });
        h.showTab(AppTab::HouseChart);
        h.menuItem("NvString.Menu.Print", "NvString.Menu.ExportPdf")->trigger();
        QTRY_COMPARE(h.statuses, QStringList{QStringLiteral("Export failed: the builder broke")});
        QVERIFY(!QFile::exists(test::scratchFolder() + QStringLiteral("/never.pdf")));
    }

    // The issue's own case: the menu's export over an earlier file, with the disk full part-way.
    void aWriteCutShortKeepsTheEarlierPdfAndSaysExportFailed() {
        const QString path = test::scratchFolder() + QStringLiteral("/Dasa.pdf");
        // Stands for a finished export. The bytes are arbitrary, since they are only compared with
        // what is on disk afterwards.
        const QByteArray earlier("%PDF-1.4 an export that opens");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
        // Closing writes the bytes out before the size limit starts, and frees `file` to be opened
        // again for reading at the end.
        file.close();
        Harness h(path);
        setCurrentChart(QStringLiteral("Rama"));
        // An input with nothing but its kind is enough to get past building, so the failure comes
        // from the write and not from the builder.
        h.window.printing()->setInputBuilder([](PrintDocumentType kind, QObject*, QList<int>,
                                                DateTime) -> QCoro::Task<std::optional<PrintDocumentInput>> {
            PrintDocumentInput input;
            input.documentType = kind;
            co_return input;
        });
        h.showTab(AppTab::HouseChart);
        {
            // The limit holds for this block only. The wait for the status message is inside it,
            // so the whole write happens under the limit, and the file is read back after it is
            // lifted.
            const test::FileSizeLimit limit(1024);
            h.menuItem("NvString.Menu.Print", "NvString.Menu.ExportPdf")->trigger();
            QTRY_COMPARE(h.statuses.size(), 1);
        }
        QVERIFY2(h.statuses[0].startsWith(QStringLiteral("Export failed: Cannot write ")), qPrintable(h.statuses[0]));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The old content must be there byte for byte: a failed export may neither empty nor half
        // overwrite the file it was to replace.
        QCOMPARE(file.readAll(), earlier);
    }

    void chartControlsOfTheShownPage() {
        Harness h;
        h.showTab(AppTab::Predictions);
        QWidget* page = h.window.findChild<PredictionsView*>();
        QVERIFY(page);
        // The page owns the controls added here. Titles such as "Chart A" say nothing about the
        // role, so the first control found is taken as natal and the second as navamsa.
        auto* first = new NatalChartControl(page);
        first->setTitle(QStringLiteral("Chart A"));
        auto* second = new NatalChartControl(page);
        second->setTitle(QStringLiteral("Chart B"));
        MainWindowPrinting::ChartControls found = h.window.printing()->findChartControls();
        QCOMPARE(found.natal, first);
        QCOMPARE(found.navamsa, second);
        // Deleting the control also takes it off its parent, which leaves one chart: it stays
        // natal, and navamsa becomes null instead of repeating it.
        delete second;
        found = h.window.printing()->findChartControls();
        QCOMPARE(found.natal, first);
        QCOMPARE(found.navamsa, nullptr);
        // Titles win over order.
        auto* navamsa = new NatalChartControl(page);
        navamsa->setTitle(QStringLiteral("Navamsa"));
        // Added last on purpose. The page now holds "Chart A", "Navamsa" and "Rashi Chart" in that
        // order, so order alone would give "Chart A" as natal; the title makes it the third
        // control.
        auto* rashi = new NatalChartControl(page);
        rashi->setTitle(QStringLiteral("Rashi Chart"));
        found = h.window.printing()->findChartControls();
        QCOMPARE(found.natal, rashi);
        QCOMPARE(found.navamsa, navamsa);

        h.showTab(AppTab::Sripati);
        auto* sripati = h.window.findChild<SripatiView*>();
        QVERIFY(sripati);
        // The third slot carries the page's own special chart: the Sripati chart on that tab, the
        // chakra on the Charts tab.
        QCOMPARE(h.window.printing()->findChartControls().third, sripati->sripatiChart());
        h.showTab(AppTab::Charts);
        auto* charts = h.window.findChild<ChartsView*>(QStringLiteral("ChartsTabView"));
        QVERIFY(charts);
        QCOMPARE(h.window.printing()->findChartControls().third, charts->chakra());
    }

    // Printing may need a tab's or module's view model before its page has shown: it is made then, once,
    // and the page shows that one later.
    void printingMakesTheViewModelItsPageShowsLater() {
        Harness h;
        // Checks the starting point: neither the page nor the view model exists yet, so whatever
        // is found later was made by printing.
        QVERIFY(!h.window.findChild<AshtakaVargaView*>() && !h.window.resource(QStringLiteral("KpVm")));
        ViewModelBase* ashtaka = h.window.printing()->resolvePrintViewModel(PrintDocumentType::AshtakaVarga);
        QVERIFY(qobject_cast<AshtakaVargaViewModel*>(ashtaka));
        // Asking again must give the same object; a second one would hold a state of its own,
        // apart from what the page shows.
        QCOMPARE(h.window.printing()->resolvePrintViewModel(PrintDocumentType::AshtakaVarga), ashtaka);
        ViewModelBase* kp = h.window.printing()->resolvePrintViewModel(PrintDocumentType::Kp);
        QVERIFY(kp);
        QCOMPARE(h.window.resource(QStringLiteral("KpVm")), kp);
        // Making the view model must not build the page as well; that waits until the tab is
        // shown.
        QVERIFY(!h.window.findChild<AshtakaVargaView*>());

        h.showTab(AppTab::AshtakaVarga);
        QCOMPARE(h.window.findChild<AshtakaVargaView*>()->property("viewModel").value<QObject*>(), ashtaka);
    }

    void printRequestsOpenTheSelectionForTheirModuleAndTab() {
        Harness h;
        h.showTab(AppTab::AshtakaVarga);
        // The request names the KP tab while Ashtaka Varga is on show, and the category follows
        // the request. The empty request further down falls back to the shown tab and so gives
        // "Specialized".
        Messenger::instance().send(RequestPrintSelectionMessage{AppModule::Horoscope, AppTab::Kp});
        QTRY_COMPARE(h.opened.size(), 1);
        QCOMPARE(h.opened.at(0).category, QStringLiteral("KP"));
        Messenger::instance().send(RequestPrintSelectionMessage{});
        QTRY_COMPARE(h.opened.size(), 2);
        QCOMPARE(h.opened.at(1).category, QStringLiteral("Specialized"));
    }

    void everyToolbarsPrintButtonOpensTheSelection() {
        Harness h;
        // Each toolbar is built when its page first shows, so each is looked up once its page shows.
        const struct {
            // A function and not a pointer, so the lookup happens when the row runs and not when
            // the table is made.
            std::function<QPushButton*()> button;
            AppTab tab;
            bool marriage;
            const char* category;
        } buttons[] = {
            {[&h] { return h.window.findChild<HoroscopeToolbar*>()->printButton(); }, AppTab::Main, false,
             "All"},
            {[&h] { return h.window.findChild<ChartsToolbar*>()->printButton(); }, AppTab::Charts, false,
             "Specialized"},
            {[&h] { return h.window.findChild<DefaultToolbar*>()->printButton(); }, AppTab::Aspects, false,
             "All"},
            {[&h] { return h.window.findChild<TathKalaToolbar*>()->actionButtons().last(); },
             AppTab::TathKala, false, "All"},
            {[&h] { return h.window.findChild<KpToolbar*>()->printButton(); }, AppTab::Kp, false, "KP"},
            {[&h] { return h.window.findChild<MarriageToolbar*>()->printButton(); }, AppTab::Main, true,
             "Marriage"},
        };
        for (const auto& b : buttons) {
            h.showTab(b.tab);
            // Set in every row. In the marriage row it is the module that brings up the toolbar;
            // the Main tab there only fills the field.
            h.vm.setActiveModule(b.marriage ? AppModule::Marriage : AppModule::Horoscope);
            QPushButton* button = b.button();
            QVERIFY(button->isVisible() && button->isEnabled());
            // One harness serves all the rows and its list keeps growing, so each click is
            // measured against the count just before it.
            const qsizetype before = h.opened.size();
            button->click();
            QTRY_COMPARE(h.opened.size(), before + 1);
            QCOMPARE(h.opened.last().category, QString::fromLatin1(b.category));
        }
    }

    // Runs the same request twice, first without a match and then with one. The first must stop
    // with a status text before a picker opens; the second must write a real file under a name
    // made from the two persons, with no time in it.
    void marriageExportNeedsAKutaResult() {
        const QString path = test::scratchFolder() + QStringLiteral("/Porondam_Asha_Ravi.pdf");
        Harness h(path);
        h.choose = [](PrintSelectionWindow& w) {
            w.viewModel()->exportOption(PrintSelectionOption::all().at(12));
        };
        Messenger::instance().send(RequestPrintSelectionMessage{AppModule::Marriage, std::nullopt});
        QTRY_COMPARE(h.statuses, QStringList{QStringLiteral("No data to print.")});
        QVERIFY(h.saves.isEmpty());

        QFile answer(test::dataPath(QStringLiteral("marriage/match-answer.json")));
        QVERIFY(answer.open(QIODevice::ReadOnly));
        const QByteArray body = answer.readAll();
        // Answers each call with the stored match, whatever was asked. The bytes are captured by
        // value, so the answer does not depend on the file or on this local.
        h.service->wireAnswer = [body](const QString&, const QByteArray&) {
            return std::optional<QByteArray>(body);
        };
        for (const auto& [target, name] :
             {std::pair{MarriagePersonTarget::Girl, "Asha"}, std::pair{MarriagePersonTarget::Boy, "Ravi"}}) {
            HoroscopeFileMetadata metadata;
            metadata.userName = QString::fromLatin1(name);
            Messenger::instance().send(
                SendChartToMarriageMessage{target, TathKalaCalculationRequest{}, metadata});
        }
        auto* marriage =
            qobject_cast<MarriageWorkspaceViewModel*>(h.window.resource(QStringLiteral("MarriageVm")));
        // The match arrives through the service after both charts are sent, so the second request
        // has to wait for it; sent earlier, it could meet the same "No data" answer.
        QTRY_VERIFY(marriage->kutaResult());
        // The next check compares the whole list, so the earlier "No data to print." has to go
        // first.
        h.statuses.clear();
        Messenger::instance().send(RequestPrintSelectionMessage{AppModule::Marriage, std::nullopt});
        QTRY_COMPARE(h.statuses, QStringList{QStringLiteral("Saved: Porondam_Asha_Ravi.pdf")});
        // Index 0 although this is the second request, because the refused one opened no picker.
        QCOMPARE(h.saves.at(0).suggested, QStringLiteral("Porondam_Asha_Ravi.pdf"));
        QCOMPARE(h.saves.at(0).extension, QStringLiteral("pdf"));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file begins with these five bytes, so this shows that document content was written
        // and not merely an empty file made.
        QVERIFY(pdf.read(5) == "%PDF-");
    }
};

NV_TEST_CLASS(MainWindowPrintTest)
#include "MainWindowPrintTest.moc"
