#include "CutTextFinder.h"
#include "DevServerFixture.h"
#include "NvTest.h"
#include "OpeningFileDialogs.h"

#include "Models/Messages/NavigateToTabMessage.h"
#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Graphs/GraphsViewModel.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>

#include <cstdio>
#include <map>

using namespace nv;

namespace {

constexpr int serverWaitMs = 30000;

// 1990 January 24, 04:00 at Sri Jayawardenepura Kotte: a Wednesday, Sagittarius rising and the Moon in
// Uttara Bhadrapada, the longest weekday, sign and nakshatra names of the English tables, for a woman with
// a long name.
const QString longTextsChart = QStringLiteral("horoscope/long-texts.vrhf");
const QString longName = QStringLiteral("Wickramasinghe Arachchige Don Anuradha Kumari");

// The labels that may end in an ellipsis: the chart's name, which the user types (in the main and the
// Tath Kala rails, and each marriage card's person), the top bar's place
// after the birth moment, which gives way first when the bar is short of room, and the status bar's
// settings line, whose whole text is its tool tip; and the birth data window's name box, whose text the
// user types and which scrolls with its cursor.
const QStringList mayElide{QStringLiteral("BirthName"), QStringLiteral("NameText"), QStringLiteral("BirthLine"),
                           QStringLiteral("RuntimeConfigurationSummary"), QStringLiteral("TxtName"),
                           QStringLiteral("PersonName")};

/// The program's gateway, counting the answers still awaited so a screen is read once it has them all.
class CountingCalcService : public ICalcService {
public:
    explicit CountingCalcService(std::shared_ptr<ICalcService> inner)
        : m_inner(std::move(inner)) {}

    QCoro::Task<std::shared_ptr<const TathKalaCalculationResult>>
    calculateChartAsync(TathKalaCalculationRequest request, Settings settings, CancellationToken token) override {
        ++pending;
        const auto done = qScopeGuard([this] { --pending; });
        co_return co_await m_inner->calculateChartAsync(std::move(request), std::move(settings), std::move(token));
    }
    QCoro::Task<std::optional<QByteArray>> postWireAsync(QString path, QByteArray body,
                                                         CancellationToken token) override {
        ++pending;
        const auto done = qScopeGuard([this] { --pending; });
        co_return co_await m_inner->postWireAsync(std::move(path), std::move(body), std::move(token));
    }

    int pending = 0;

private:
    std::shared_ptr<ICalcService> m_inner;
};

struct Size {
    int width;
    int height;
};
constexpr Size sizes[] = {{1180, 760}, {1024, 700}};
constexpr double textScales[] = {1.0, 1.3};

const char* const tabNames[] = {"Main tab",      "Tath Kala tab", "House tab",     "Ashtakavarga tab",
                                "Charts tab",    "Graphs tab",    "KP tab",        "Predictions tab",
                                "Sripati tab",   "Aspects tab",   "Astronomy tab"};
const char* const moduleNames[] = {"Horoscope", "Marriage module", "Litha module", "Vastu module",
                                   "Sound yoni module"};

} // namespace

/// Every screen of the program reads whole: the main window with a chart of long texts from the stand-in
/// server, each horoscope tab with its toolbar and its other views, each module, each dialog and window
/// and the print selection, at the first-run size and the smallest, at two text sizes, in English and
/// Sinhala, each from a fresh start and again after a switch of language.
class ReadsWholeTest : public QObject {
    Q_OBJECT

    std::shared_ptr<CountingCalcService> m_service;
    // Findings by screen, then by text, kept over the runs so each is named once with where it was seen.
    std::map<QString, std::map<QString, QStringList>> m_found;
    QString m_where;

    /// Lets the event loop run until no answer is awaited for a while.
    void settle() {
        QElapsedTimer timer;
        timer.start();
        int quiet = 0;
        while (quiet < 3 && timer.elapsed() < serverWaitMs) {
            QTest::qWait(40);
            quiet = m_service->pending == 0 ? quiet + 1 : 0;
        }
    }

    void record(const QString& screen, QWidget* root) {
        test::CutTextFinder finder(mayElide);
        for (const test::CutText& cut : finder.inspect(root))
            m_found[screen][cut.toString()] << m_where;
    }

    /// The screen of each size, which the run's platform configuration (screens.json) sets.
    static QScreen* screenOf(Size size) {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->size() == QSize(size.width, size.height))
                return screen;
        return nullptr;
    }

    /// A window opens whole within the room its own screen leaves it.
    void fitsTheScreen(const QString& screen, QWidget* window) {
        const QRect frame = window->frameGeometry();
        const QRect room = window->screen()->availableGeometry();
        if (!room.contains(frame))
            m_found[screen][QStringLiteral("%1×%2 window at %3,%4 is not within the %5×%6 screen")
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(frame.x() - room.x())
                                .arg(frame.y() - room.y())
                                .arg(room.width())
                                .arg(room.height())]
                << m_where;
    }

    /// NV_READS_WHOLE_ONLY names the start of the screens to read (such as "KP tab" or
    /// "HoroscopeSettingsWindow"), for a quick run while mending one screen; unset, every screen is read.
    static QString only() { return qEnvironmentVariable("NV_READS_WHOLE_ONLY"); }

    void visitHoroscopeTabs(ui::MainWindow& window, ui::MainWindowViewModel& vm) {
        vm.selectModuleCommand()->execute(static_cast<int>(AppModule::Horoscope));
        for (int t = 0; t < appTabCount; ++t) {
            if (!QString::fromLatin1(tabNames[t]).startsWith(only()))
                continue;
            Messenger::instance().send(NavigateToTabMessage{static_cast<AppTab>(t)});
            settle();
            record(QString::fromLatin1(tabNames[t]), &window);
            if (t == static_cast<int>(AppTab::Charts)) {
                auto* charts = qobject_cast<ui::MainHoroscopeViewModel*>(
                                   window.resource(QStringLiteral("MainHoroscopeVm")))
                                   ->chartsTab();
                for (auto mode : {ui::ChartsViewMode::Sudarshana, ui::ChartsViewMode::Sarvatobhadra,
                                  ui::ChartsViewMode::Gallery}) {
                    charts->setSelectedViewMode(mode);
                    settle();
                    if (mode != ui::ChartsViewMode::Gallery)
                        record(QStringLiteral("Charts tab, view %1").arg(static_cast<int>(mode)), &window);
                }
            } else if (t == static_cast<int>(AppTab::Graphs)) {
                if (auto* graphs = qobject_cast<ui::GraphsViewModel*>(window.resource(QStringLiteral("GraphsVm")))) {
                    graphs->setSelectedViewModeIndex(1);
                    settle();
                    record(QStringLiteral("Graphs tab, magic wheel"), &window);
                    graphs->setSelectedViewModeIndex(0);
                }
            } else if (t == static_cast<int>(AppTab::Kp)) {
                if (auto* kp = qobject_cast<ui::KpViewModel*>(window.resource(QStringLiteral("KpVm")))) {
                    for (int section : {1, 2, 0}) {
                        kp->selectSection(section);
                        settle();
                        if (section != 0)
                            record(QStringLiteral("KP tab, section %1").arg(section), &window);
                        // The horary section's question button opens the horary question dialog.
                        if (section == 1)
                            readDialogsOpenedBy(window, QStringLiteral("QuestionButton"));
                    }
                }
            }
        }
        Messenger::instance().send(NavigateToTabMessage{AppTab::Main});
    }

    /// A dialog read whole, every page of its tabs, within its screen, and closed.
    void readDialog(QDialog& dialog) {
        dialog.show();
        settle();
        const QString screen = dialog.objectName().isEmpty()
                                   ? QString::fromLatin1(dialog.metaObject()->className())
                                   : dialog.objectName();
        if (!screen.startsWith(only())) {
            dialog.reject();
            return;
        }
        fitsTheScreen(screen, &dialog);
        record(screen, &dialog);
        for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
            for (int i = 1; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                settle();
                record(screen + QStringLiteral(", page ") + tabs->tabText(i), &dialog);
            }
            tabs->setCurrentIndex(0);
        }
        dialog.reject();
    }

    /// The dialogs a click on the window's button of that name opens, each read and closed.
    void readDialogsOpenedBy(ui::MainWindow& window, const QString& buttonName) {
        auto* button = window.findChild<QAbstractButton*>(buttonName);
        if (!button || !button->isVisible())
            return;
        button->click();
        settle();
        for (QDialog* opened : window.findChildren<QDialog*>())
            if (opened->isVisible())
                readDialog(*opened);
        settle();
    }

    /// The dialogs a module's own toolbar opens, each read and closed.
    void visitModuleDialogs(ui::MainWindow& window, int module) {
        if (module == static_cast<int>(AppModule::Marriage))
            readDialogsOpenedBy(window, QStringLiteral("EditDualBirthDataButton"));
    }

    void visitModules(ui::MainWindow& window, ui::MainWindowViewModel& vm) {
        for (int m = 1; m < 5; ++m) {
            if (!QString::fromLatin1(moduleNames[m]).startsWith(only()))
                continue;
            vm.selectModuleCommand()->execute(m);
            settle();
            record(QString::fromLatin1(moduleNames[m]), &window);
            visitModuleDialogs(window, m);
        }
        vm.selectModuleCommand()->execute(static_cast<int>(AppModule::Horoscope));
        settle();
    }

    /// The dialogs of the More menu and the print selection, each read (every page of its tabs) and
    /// closed.
    void visitDialogs(ui::MainWindow& window) {
        const auto read = [this](QDialog& dialog) { readDialog(dialog); };
        window.setDialogRunner(read);
        const auto restore = qScopeGuard([&window] { window.setDialogRunner({}); });
        const QStringList items{QStringLiteral("NvString.Menu.BirthData"), QStringLiteral("NvString.Menu.Info"),
                                QStringLiteral("NvString.Menu.DateTime"),
                                QStringLiteral("NvString.Menu.TathKalaSettings"),
                                QStringLiteral("NvString.Menu.Settings")};
        for (QAction* menu : window.moreMenu()->actions())
            if (menu->menu())
                for (QAction* item : menu->menu()->actions())
                    if (items.contains(item->property("nvKey").toString()) && item->isEnabled()) {
                        item->trigger();
                        settle();
                        // A window opened without waiting for its answer is read as itself and closed,
                        // not left standing over the screens read after it.
                        for (QDialog* opened : window.findChildren<QDialog*>())
                            if (opened->isVisible())
                                readDialog(*opened);
                    }
        Messenger::instance().send(RequestPrintSelectionMessage{AppModule::Horoscope, AppTab::Main});
        settle();
    }

    /// The small windows the main tab opens, each read and closed.
    void visitWindows(ui::MainWindow& window) {
        auto* horoscope =
            qobject_cast<ui::MainHoroscopeViewModel*>(window.resource(QStringLiteral("MainHoroscopeVm")));
        const QList<ui::Command*> commands{horoscope->showInformationCommand(), horoscope->showShadvargaCommand(),
                                       horoscope->showAnalysisCommand(),    horoscope->showZoomedGridCommand(),
                                       horoscope->showAstronomyInformationCommand(),
                                       horoscope->showAspectsCommand()};
        for (ui::Command* command : commands) {
            const QWidgetList before = QApplication::topLevelWidgets();
            if (!command || !command->canExecute({}))
                continue;
            command->execute({});
            settle();
            for (QWidget* opened : QApplication::topLevelWidgets())
                if (!before.contains(opened) && opened->isVisible() && !qobject_cast<QMenu*>(opened)) {
                    const QString screen = QString::fromLatin1(opened->metaObject()->className());
                    if (screen.startsWith(only())) {
                        fitsTheScreen(screen, opened);
                        record(screen, opened);
                    }
                    opened->close();
                    opened->deleteLater();
                }
            settle();
        }
    }

    void visitAll(ui::MainWindow& window, ui::MainWindowViewModel& vm, const QString& language,
                  const QString& start) {
        for (double scale : textScales) {
            for (int i = 0; i < ui::MainWindowViewModel::textSizeStepCount; ++i)
                if (std::abs(ui::MainWindowViewModel::textSizeScale(i) - scale) < 0.01)
                    vm.setTextSize(i);
            for (const Size& size : sizes) {
                // The window fills a screen of its size, as maximized there; what it opens opens there.
                window.move(screenOf(size)->geometry().topLeft());
                window.resize(size.width, size.height);
                settle();
                m_where = QStringLiteral("%1×%2 %3% %4 %5")
                              .arg(size.width)
                              .arg(size.height)
                              .arg(qRound(scale * 100))
                              .arg(language, start);
                visitHoroscopeTabs(window, vm);
                visitModules(window, vm);
                visitWindows(window);
                visitDialogs(window);
            }
        }
        vm.setTextSize(1);
    }

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        for (const Size& size : sizes)
            QVERIFY2(screenOf(size), "no screen of a size the check reads at: run it with its screens.json");
        m_service = std::make_shared<CountingCalcService>(test::devServerGateway());
        CalcServices::setCurrent(m_service);
        AppFonts::registerBundled();
        QApplication::setFont(QFont(AppFonts::uiFamily));
        ui::FileDialogs::setInstance(std::make_unique<test::OpeningFileDialogs>(
            test::dataPath(longTextsChart)));
    }
    void cleanupTestCase() {
        ui::FileDialogs::setInstance(nullptr);
        CalcServices::setCurrent(nullptr);
        LocalizationUi::apply(QStringLiteral("en"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    void everyScreenReadsWhole_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("then");
        QTest::newRow("started in English, then Sinhala") << QStringLiteral("en") << QStringLiteral("si-LK");
        QTest::newRow("started in Sinhala, then English") << QStringLiteral("si-LK") << QStringLiteral("en");
    }
    void everyScreenReadsWhole() {
        QFETCH(QString, start);
        QFETCH(QString, then);
        m_found.clear();
        LocalizationUi::apply(start);
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        ui::MainWindowViewModel vm;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(start + QStringLiteral("-window-state.json")));
        window.setViewModel(&vm);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);
        test::openFileFromMenu(window);
        auto* horoscope =
            qobject_cast<ui::MainHoroscopeViewModel*>(window.resource(QStringLiteral("MainHoroscopeVm")));
        QTRY_VERIFY2_WITH_TIMEOUT(horoscope->birthName() == longName, qPrintable(vm.statusBarMessage()),
                                  serverWaitMs);
        settle();

        visitAll(window, vm, start, QStringLiteral("(fresh start)"));
        window.applyLanguage(then);
        settle();
        visitAll(window, vm, then, QStringLiteral("(after a switch)"));

        QStringList report;
        int count = 0;
        for (const auto& [screen, cuts] : m_found) {
            report << QStringLiteral("%1: %2 finding(s)").arg(screen).arg(cuts.size());
            for (const auto& [cut, where] : cuts)
                report << QStringLiteral("    %1   [%2%3]")
                              .arg(cut, where.first(), where.size() > 1 ? QStringLiteral(" and %1 more").arg(where.size() - 1)
                                                                        : QString());
            count += static_cast<int>(cuts.size());
        }
        // Printed whole, not as warnings, which QtTest stops showing after a number of them.
        if (!report.isEmpty())
            std::fprintf(stdout, "%s\n", qPrintable(report.join(u'\n')));
        QVERIFY2(m_found.empty(), qPrintable(QStringLiteral("%1 cut or covered text(s), listed above").arg(count)));
    }
};

NV_TEST_CLASS(ReadsWholeTest)
#include "ReadsWholeTest.moc"
