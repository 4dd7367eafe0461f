/*
 * Drives the marriage module inside a shown main window against a development server, from user
 * actions such as menu items and buttons to the texts, charts, PDF and pictures that result.
 * initTestCase installs one calculation service for the whole run, wrapped so that the path of
 * each request is kept in m_service->paths, and that list grows from test to test. Each test then
 * builds its own shell and window, switches to the marriage module, fetches its view model by name
 * and waits for the first answer. Later steps often count marriage requests immediately after an
 * action, then poll until the answer has arrived. File dialogs, language and theme are global
 * state, so scope guards put back what a test changes.
 */
#include "DevServerFixture.h"
#include "NvTest.h"
#include "PathRecordingCalcService.h"
#include "OpeningFileDialogs.h"

#include "Controls/Horoscope/NatalChartControl.h"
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
#include "ViewModels/Kit/Command.h"
#include "ViewModels/MainWindowViewModel.h"
#include "ViewModels/Marriage/KutaFamilyViewModel.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/LeftTabBar.h"
#include "Views/MainWindow.h"
#include "Views/Marriage/KutaFamilyCard.h"
#include "Views/Marriage/KutaRowWidget.h"
#include "Views/Marriage/Dialogs/DualBirthDataWindow.h"
#include "Views/Marriage/MarriagePrintDocument.h"
#include "Views/Marriage/MarriageToolbar.h"
#include "Views/Marriage/MarriageWorkspaceView.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>

using namespace nv;
using nv::ui::KutaFamilyViewModel;
using nv::ui::MarriageWorkspaceView;
using nv::ui::MarriageWorkspaceViewModel;

namespace {

// Upper limit for one polling wait, not a fixed delay: the QTRY macros go on as soon as their
// condition holds, and they keep the event loop running so that replies can be delivered
// meanwhile.
constexpr int serverWaitMs = 20000;

// Finds an item of the File submenu by its nvKey property instead of its caption, so the lookup
// doesn't depend on the current language. The search goes one level deep. By default a failed
// check here records the failure and leaves this helper, not the calling test, which goes on to
// its next line.
void trigger(ui::MainWindow& window, const char* key) {
    for (QAction* menu : window.moreMenu()->actions()) {
        if (menu->property("nvKey").toString() != QLatin1String("NvString.Menu.File"))
            continue;
        for (QAction* a : menu->menu()->actions())
            if (a->property("nvKey").toString() == QLatin1String(key)) {
                // QAction::trigger() does nothing on a disabled action, so without this check a
                // disabled item would only show up later as a missing effect.
                QVERIFY2(a->isEnabled(), key);
                a->trigger();
                return;
            }
    }
    QFAIL("no such menu item");
}

// Column 1 comes before column 2, so first() on the result is the top card of column 1 whenever
// that column has cards.
QList<KutaFamilyViewModel*> cards(const MarriageWorkspaceViewModel& vm) {
    return vm.kutaFamiliesCol1() + vm.kutaFamiliesCol2();
}

// The first card whose family holds both a Sri Lankan and an Indian variant.
KutaFamilyViewModel* mixedCard(const MarriageWorkspaceViewModel& vm) {
    // Both flags start afresh for each card, so two cards holding one tradition each don't pass as
    // a mixed one. Null means no family qualifies, and the caller has to check for it.
    for (KutaFamilyViewModel* card : cards(vm)) {
        bool sriLankan = false;
        bool indian = false;
        for (const KutaVariantRowDto& row : card->family().rows) {
            sriLankan = sriLankan || row.isSriLankan();
            indian = indian || row.isIndian();
        }
        if (sriLankan && indian)
            return card;
    }
    return nullptr;
}

// One entry per shown row, in row order and with repeats, which is enough for the contains()
// checks of the filter steps.
QList<KutaTradition> shownTraditions(const KutaFamilyViewModel& card) {
    QList<KutaTradition> traditions;
    for (const auto& row : card.shownRows())
        traditions << row.row.item.tradition;
    return traditions;
}

// Compares whole strings, case included, so a longer path that merely starts with the given one is
// not counted.
int count(const QStringList& paths, const char* path) {
    return int(paths.count(QLatin1String(path)));
}

// A missing label and an empty one both give an empty string, so one isEmpty() check at the caller
// covers both. The name is the widget's objectName.
QString labelText(const QWidget& root, const char* name) {
    const auto* label = root.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

// Asks each row widget for its chip pieces, since here the chip texts come from the row itself and
// not from child labels. Rows are found at any depth, whether they are visible or not.
QStringList chipTexts(const MarriageWorkspaceView& view) {
    QStringList texts;
    for (const ui::KutaRowWidget* row : view.findChildren<ui::KutaRowWidget*>())
        for (const ui::KutaRowWidget::Piece& chip : row->pieces(ui::KutaRowWidget::Part::TraditionChip))
            texts << chip.text;
    return texts;
}

} // namespace

/// The marriage module in the main window, matched by the stand-in server through the real gateway.
class MarriageEndToEndTest : public QObject {
    Q_OBJECT

    std::shared_ptr<test::PathRecordingCalcService> m_service;

private slots:
    void initTestCase() {
        // Checked first, so that without a server the run stops here with a clear message instead
        // of going through one timeout after another.
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        const CalcEdition::Clients clients = CalcEdition::build(
            BuildMetadata::program(), [] { return std::make_shared<QtHttpTransport>(); },
            AccountTokenStore::makeDefault());
        // The recorder wraps the service that does the remote calls. The same object is kept in
        // the member and made current for the application, so the tests can read the paths of
        // requests the window makes.
        m_service = std::make_shared<test::PathRecordingCalcService>(
            std::make_shared<RemoteCalcService>(clients.calculationHttp));
        CalcServices::setCurrent(m_service);
        LocalizationService::apply(QStringLiteral("en"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    // Clears only the application-wide pointer; m_service keeps its own share of the recorder
    // until the test object is destroyed.
    void cleanupTestCase() { CalcServices::setCurrent(nullptr); }

    // Uses absolute request counts of 1 and 2 at the start, which hold because Qt Test runs the
    // slots in declaration order and this one comes first. Steps after the language changes count
    // relative to a stored number.
    void theWindowsMarriageModuleMatchesFiltersAndTakesASentChart() {
        ui::FileDialogs::setInstance(std::make_unique<test::OpeningFileDialogs>(
            test::dataPath(QStringLiteral("horoscope/colombo.vrhf"))));
        // Declared before the shell and the window, so it runs after both are destroyed, also when
        // a failed check returns early. The window therefore never meets a missing dialog stub or
        // another language change on its way out.
        const auto restore = qScopeGuard([] {
            ui::FileDialogs::setInstance(nullptr);
            LocalizationService::apply(QStringLiteral("en"));
        });
        ui::MainWindowViewModel shell;
        // The state file lies in the scratch folder. The shell is declared before the window, so
        // the window is destroyed first and its view model outlives it.
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&shell);
        window.show();
        // The view model must not exist before the module is chosen: activating the module is what
        // makes this resource appear.
        QVERIFY(!window.resource(QStringLiteral("MarriageVm")));
        shell.setActiveModule(AppModule::Marriage);
        auto* marriage =
            qobject_cast<MarriageWorkspaceViewModel*>(window.resource(QStringLiteral("MarriageVm")));
        QVERIFY(marriage);

        // The default pair's answer, asked when the module first shows.
        QTRY_VERIFY_WITH_TIMEOUT(marriage->kutaResult().has_value() && !marriage->isCalculating(),
                                 serverWaitMs);
        // One activation must lead to exactly one request; a second one for the same default pair
        // would make this 2.
        QCOMPARE(count(m_service->paths, "/api/v1/marriage"), 1);
        QVERIFY(!marriage->kutaFamiliesCol1().isEmpty());
        QVERIFY(marriage->kutaFamiliesCol1().size() <= 10);
        // Pins the shape and not the number: "20 kutas · " followed by anything passes, while a
        // text without leading digits fails.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ kutas · "))
                     .match(marriage->hiddenVariantsText())
                     .hasMatch(),
                 qPrintable(marriage->hiddenVariantsText()));
        QVERIFY(marriage->girlBirthSummary().startsWith(QStringLiteral("1992-05-15 09:30:00 • Colombo • ")));

        // A card with both traditions' variants follows the tradition filter.
        KutaFamilyViewModel* card = mixedCard(*marriage);
        QVERIFY(card);
        // Opening the card first makes its shown rows the whole family, so a tradition missing
        // after the next steps was removed by the filter and not by the card being collapsed.
        card->toggleCommand()->execute();
        QCOMPARE(card->shownRows().size(), card->family().rows.size());
        marriage->selectTraditionCommand()->execute(QStringLiteral("SL"));
        QVERIFY(shownTraditions(*card).contains(KutaTradition::SriLankan));
        QVERIFY(!shownTraditions(*card).contains(KutaTradition::Indian));
        marriage->selectTraditionCommand()->execute(QStringLiteral("IN"));
        QVERIFY(shownTraditions(*card).contains(KutaTradition::Indian));
        QVERIFY(!shownTraditions(*card).contains(KutaTradition::SriLankan));
        // Lifts the filter again, so the remaining steps run with both traditions.
        marriage->selectTraditionCommand()->execute(QStringLiteral("Both"));

        // In Sinhala the match is asked again and the kutas come back with their Sinhala names.
        const QString expandedKey = card->key();
        // The key is stored beforehand because the new answer may bring new card objects; from
        // here on cards are fetched afresh and recognised by key, and the old card pointer is no
        // longer used.
        LocalizationService::apply(QStringLiteral("si-LK"));
        // There is no wait before this check, so the request has to be recorded while the language
        // change is still being applied. Only its answer may come later.
        QCOMPARE(count(m_service->paths, "/api/v1/marriage"), 2);
        const QString nakshatra = LocalizationService::getString(
            QStringLiteral("NvString.Marriage.Kuta.Nakshatra"), QStringLiteral("si-LK"));
        // The expression is evaluated again on each poll, so cards replaced in the meantime do no
        // harm. The expected name is looked up for si-LK explicitly instead of being written out
        // here.
        QTRY_COMPARE_WITH_TIMEOUT(cards(*marriage).first()->family().name, nakshatra, serverWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!marriage->isCalculating(), serverWaitMs);
        // Checks both directions: the card opened before is still open after the new answer, and
        // no other card has opened with it.
        for (KutaFamilyViewModel* c : cards(*marriage))
            QCOMPARE(c->isExpanded(), c->key() == expandedKey);
        LocalizationService::apply(QStringLiteral("en"));
        QTRY_COMPARE_WITH_TIMEOUT(cards(*marriage).first()->family().name, QStringLiteral("Nakshatra"),
                                  serverWaitMs);
        // Waits until the English match is finished too, so that it can't be mistaken for one
        // caused by the menu steps below.
        QTRY_VERIFY_WITH_TIMEOUT(!marriage->isCalculating(), serverWaitMs);

        // File > Open, then File > Send Chart to Marriage (Bride / Girl).
        trigger(window, "NvString.Menu.Open");
        // The metadata test comes first because the name is read through it. The wait is needed
        // because the next menu item sends the chart that is current at that moment.
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::currentChart().metadata &&
                                     CalculationBoundary::currentChart().metadata->userName ==
                                         QStringLiteral("Nimal Perera"),
                                 serverWaitMs);
        // Taken after the language changes and the opening of the file, so whatever they requested
        // is already included and the next check sees the effect of sending alone.
        const int matchesBefore = count(m_service->paths, "/api/v1/marriage");
        trigger(window, "NvString.Marriage.SendAsGirl");
        QCOMPARE(count(m_service->paths, "/api/v1/marriage"), matchesBefore + 1);
        QCOMPARE(marriage->girlName(), QStringLiteral("Nimal Perera"));
        // Only the girl's side is replaced; the default groom stays and appears beside the new
        // name in the status bar.
        QCOMPARE(marriage->boyName(), QStringLiteral("Groom"));
        QCOMPARE(shell.activeModule(), AppModule::Marriage);
        QCOMPARE(shell.statusBarMessage(), QStringLiteral("Marriage / Porondam: Nimal Perera & Groom"));
        QTRY_VERIFY_WITH_TIMEOUT(
            marriage->girlBirthSummary().startsWith(QStringLiteral("1985-07-14 06:45:30")), serverWaitMs);
        // Counted again once the birth summary has caught up, which would reveal a second match
        // asked for during the wait.
        QCOMPARE(count(m_service->paths, "/api/v1/marriage"), matchesBefore + 1);
    }

    void theToolbarOpensAMarriageFileAndExportsItsSummary() {
        const QString pdf = QDir(test::scratchFolder()).filePath(QStringLiteral("Porondam.pdf"));
        // Opens the fixture, saves to the PDF's path.
        class Pickers : public ui::FileDialogs {
        public:
            // Both overrides ignore their arguments and answer at once, so the toolbar buttons run
            // their full course without a native dialog that nobody could close.
            explicit Pickers(QString pdf)
                : m_pdf(std::move(pdf)) {}
            std::optional<QString> openFile(QWidget*, const QString&, const QStringList&) override {
                return test::dataPath(QStringLiteral("marriage/asha-ravi.vrhm"));
            }
            std::optional<QString> saveFile(QWidget*, const QString&, const QString&, const QStringList&,
                                            const QString&) override {
                return m_pdf;
            }

        private:
            QString m_pdf;
        };
        ui::FileDialogs::setInstance(std::make_unique<Pickers>(pdf));
        const auto restore = qScopeGuard([] { ui::FileDialogs::setInstance(nullptr); });
        ui::MainWindowViewModel shell;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&shell);
        window.show();
        shell.setActiveModule(AppModule::Marriage);
        auto* vm = qobject_cast<MarriageWorkspaceViewModel*>(window.resource(QStringLiteral("MarriageVm")));
        auto* toolbar = window.findChild<ui::MarriageToolbar*>();
        QVERIFY(vm && toolbar);
        QVERIFY(toolbar->isVisible());
        // The first match has to be over before the count is stored, or its request could be taken
        // for the one that opening the file causes.
        QTRY_VERIFY_WITH_TIMEOUT(vm->kutaResult().has_value() && !vm->isCalculating(), serverWaitMs);

        const int before = count(m_service->paths, "/api/v1/marriage");
        // click() runs the button's handler before it returns, so the request count and the status
        // message can be checked without a wait. The button is found by objectName, which has to
        // stay the same.
        toolbar->findChild<QPushButton*>(QStringLiteral("OpenVrhmButton"))->click();
        QCOMPARE(count(m_service->paths, "/api/v1/marriage"), before + 1);
        QCOMPARE(shell.statusBarMessage(), QStringLiteral("Opened: asha-ravi.vrhm"));
        QTRY_VERIFY_WITH_TIMEOUT(!vm->isCalculating() && vm->girlBirthSummary().startsWith(QStringLiteral("1995-03-14")),
                                 serverWaitMs);
        QCOMPARE(count(m_service->paths, "/api/v1/marriage"), before + 1);

        toolbar->findChild<QPushButton*>(QStringLiteral("ExportPdfButton"))->click();
        QCOMPARE(shell.statusBarMessage(), QStringLiteral("Saved: Porondam.pdf"));
        QProcess pdftotext;
        // The dash makes pdftotext write to standard output. The tool must be installed: if it
        // can't be started or needs more than 30 seconds, the next check fails.
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("Asha")) && text.contains(QStringLiteral("Ravi")), qPrintable(text));
        const auto& items = *vm->kutaResult()->orderedItems;
        QVERIFY(!items.isEmpty());
        // Looks for each item's name in the printed text. The count below then takes filled and
        // hollow circles alike, so 20 items need exactly 20 circles followed by a space, and a
        // dropped or doubled row breaks the match.
        for (const auto& item : items)
            QVERIFY2(text.contains(item->displayName.value_or(QString())), qPrintable(*item->displayName));
        // One framed row per item: each name stands once after its circle.
        QCOMPARE(int(text.count(QRegularExpression(QStringLiteral("[●○] ")))), int(items.size()));

        // NV_MARRIAGE_SCREENS names a folder: the summary page with a Sinhala name, the toolbar and the
        // dialog in both languages and two themes.
        const QString folder = qEnvironmentVariable("NV_MARRIAGE_SCREENS");
        // An ordinary run ends here as passed. What follows produces pictures for viewing and
        // checks little more than that they could be written.
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        // Declared after the window, so it restores language and theme while the window still
        // exists.
        const auto restoreLook = qScopeGuard([] {
            LocalizationService::apply(QStringLiteral("en"));
            ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        });
        // Works on copies of the current pair with only the girl's name changed; the view model
        // learns of it through applyDualData alone.
        MarriageFileResult pair = {*vm->girlRequest(), *vm->girlMetadata(), *vm->boyRequest(), *vm->boyMetadata()};
        pair.girlMetadata.userName = QStringLiteral("ආශා");
        vm->applyDualData(pair);
        QTRY_VERIFY_WITH_TIMEOUT(!vm->isCalculating() && vm->kutaResult(), serverWaitMs);
        const QString summary = QDir(folder).filePath(QStringLiteral("marriage-summary.pdf"));
        ui::MarriagePrintDocument::exportToPdf(summary, *vm);
        QProcess pdftoppm;
        // With -singlefile pdftoppm converts only the first page and adds no page number, so the
        // result is marriage-summary.png. The PDF is just a step on the way and is removed
        // afterwards.
        pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                                                   QStringLiteral("-singlefile"), summary,
                                                   QDir(folder).filePath(QStringLiteral("marriage-summary"))});
        QVERIFY(pdftoppm.waitForFinished(30000));
        QFile::remove(summary);
        window.resize(900, 700);
        for (const char* language : {"en", "si-LK"}) {
            LocalizationService::apply(QString::fromLatin1(language));
            // A language change asks for the match again, so the pictures wait until the view
            // model is idle.
            QTRY_VERIFY_WITH_TIMEOUT(!vm->isCalculating(), serverWaitMs);
            for (const char* theme : {"nv-dark", "nv-light"}) {
                ui::UiThemeManager::apply(qApp, QString::fromLatin1(theme), 1.0);
                QApplication::processEvents();
                // For example, nv-dark and en give "nv-dark-en.png", hence
                // "marriage-toolbar-nv-dark-en.png". Two languages, two themes and two subjects
                // make eight pictures.
                const QString suffix =
                    QStringLiteral("%1-%2.png").arg(QString::fromLatin1(theme), QString::fromLatin1(language));
                QVERIFY(toolbar->grab().save(QDir(folder).filePath(QStringLiteral("marriage-toolbar-") + suffix)));
                // A new dialog for each combination, so it is built under the language and theme
                // just applied. show() returns at once, and the processEvents() call lets pending
                // layout and paint work run before the grab.
                ui::DualBirthDataWindow dialog(vm->girlRequest(), vm->girlMetadata(), vm->boyRequest(),
                                               vm->boyMetadata(), &window);
                dialog.show();
                QApplication::processEvents();
                QVERIFY(dialog.grab().save(QDir(folder).filePath(QStringLiteral("marriage-dialog-") + suffix)));
                dialog.close();
            }
        }
    }

    void theWindowShowsTheFirstMatch() {
        const auto restore = qScopeGuard([] {
            LocalizationService::apply(QStringLiteral("en"));
            ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        });
        ui::MainWindowViewModel shell;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&shell);
        window.show();
        window.resize(1440, 940);
        shell.setActiveModule(AppModule::Marriage);
        auto* vm = qobject_cast<MarriageWorkspaceViewModel*>(window.resource(QStringLiteral("MarriageVm")));
        auto* view = window.findChild<MarriageWorkspaceView*>();
        QVERIFY(vm && view);
        QVERIFY(view->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(vm->kutaResult().has_value() && !vm->isCalculating(), serverWaitMs);

        for (const char* card : {"GirlCard", "BoyCard"}) {
            auto* chart = view->findChild<QFrame*>(QString::fromLatin1(card))->findChild<ui::NatalChartControl*>();
            // isVisible() also needs every ancestor to be shown, so this fails if the cards sit on
            // a tab that isn't the current one.
            QVERIFY2(chart->isVisible(), card);
        }
        QCOMPARE(vm->girlHouses().size(), 12);
        QCOMPARE(vm->boyHouses().size(), 12);
        for (const char* score : {"VisiSl", "VisiIn", "DasaSl", "DasaIn", "AshtaSl", "AshtaIn"})
            QVERIFY2(!labelText(*view, score).isEmpty(), score);
        QVERIFY(labelText(*view, "VisiSl").endsWith(QLatin1Char('%')));
        QVERIFY(labelText(*view, "AshtaSl").endsWith(QStringLiteral(" / 36")));
        QVERIFY(!view->familyCards().isEmpty());

        // The Sri Lankan variants are among the rows once all are shown, beside the Indian ones.
        vm->setShowAllVariants(true);
        // Read immediately after the switch, so the rows must be rebuilt within the setter. The
        // switch is turned back below, and the pictures show the default rows.
        const QStringList chips = chipTexts(*view);
        QVERIFY2(chips.contains(QStringLiteral("Sri Lankan")), qPrintable(chips.join(',')));
        QVERIFY2(chips.contains(QStringLiteral("Indian")), qPrintable(chips.join(',')));
        vm->setShowAllVariants(false);

        const auto* status = window.findChild<ui::ElidedLabel*>(QStringLiteral("StatusBarMessage"));
        QVERIFY(!status || !status->text().contains(QStringLiteral("failed"), Qt::CaseInsensitive));

        // NV_MARRIAGE_SCREENS names a folder: every tab and sub-tab in both languages and two themes.
        const QString folder = qEnvironmentVariable("NV_MARRIAGE_SCREENS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        for (const char* language : {"en", "si-LK"}) {
            LocalizationService::apply(QString::fromLatin1(language));
            QTRY_VERIFY_WITH_TIMEOUT(!vm->isCalculating(), serverWaitMs);
            for (const char* theme : {"nv-dark", "nv-light"}) {
                ui::UiThemeManager::apply(qApp, QString::fromLatin1(theme), 1.0);
                const char* pages[] = {"matching-porondam", "matching-kuja", "planets-dasa", "sudarshana",
                                       "bhava"};
                for (int page = 0; page < 5; ++page) {
                    // Pages 0 and 1 are the two sub-tabs of tab 0; pages 2, 3 and 4 map to tabs 1,
                    // 2 and 3. A new entry in pages needs this mapping and the loop limit changed
                    // with it.
                    view->tabs()->setCurrentIndex(page < 2 ? 0 : page - 1);
                    if (page < 2)
                        view->subTabs()->setCurrentIndex(page);
                    QApplication::processEvents();
                    const QString name = QStringLiteral("marriage-%1-%2-%3.png")
                                             .arg(QString::fromLatin1(pages[page]), QString::fromLatin1(theme),
                                                  QString::fromLatin1(language));
                    QVERIFY(window.grab().save(QDir(folder).filePath(name)));
                }
            }
        }
    }
};

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included after
// it, or the meta-object code would be missing when linking.
NV_TEST_CLASS(MarriageEndToEndTest)
#include "MarriageEndToEndTest.moc"
