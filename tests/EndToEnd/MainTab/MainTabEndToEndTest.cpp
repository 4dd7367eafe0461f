#include "DevServerFixture.h"
#include "NvTest.h"
#include "OpeningFileDialogs.h"

#include "Controls/Horoscope/NatalChartControl.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Dashboard/DashboardLayoutStore.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/ChartInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Controls/DashboardEditStrip.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Horoscope/HoroscopeToolbar.h"
#include "Views/Horoscope/MainHoroscopeView.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "Views/Horoscope/Regions/HoroscopeChartWidget.h"
#include "Views/Horoscope/Regions/HoroscopeDasaWidget.h"
#include "Views/Horoscope/Regions/HoroscopeLeftRailView.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMap>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <functional>

using namespace nv;

namespace {

constexpr int serverWaitMs = 20000;

std::unique_ptr<ui::FileDialogs> openingColombo() {
    return std::make_unique<test::OpeningFileDialogs>(
        test::dataPath(QStringLiteral("horoscope/colombo.vrhf")));
}

bool hasSinhala(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0x0D80 && c.unicode() <= 0x0DFF; });
}

/// Where each shown widget of `window` sits, by its path of classes, names and child indexes, and where each
/// column of a shown table does, by the table's path and the column.
QMap<QString, QRect> shownPlaces(QWidget& window) {
    QMap<QString, QRect> shown;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        QString path;
        for (QObject* o = widget; o && o != &window; o = o->parent())
            path.prepend(QLatin1Char('/') + QString::fromLatin1(o->metaObject()->className()) +
                         QLatin1Char('#') + o->objectName() + QLatin1Char(':') +
                         QString::number(o->parent() ? o->parent()->children().indexOf(o) : 0));
        shown.insert(path, QRect(widget->mapTo(&window, QPoint()), widget->size()));
        if (auto* table = qobject_cast<QTableView*>(widget)) {
            const QHeaderView* header = table->horizontalHeader();
            for (int c = 0; c < header->count(); ++c)
                shown.insert(path + QStringLiteral("/column ") + QString::number(c),
                             QRect(header->sectionViewportPosition(c), 0, header->sectionSize(c), 1));
        }
    }
    return shown;
}

/// The last three steps of each path that differs between `before` and `after`, or is in only one of them.
QStringList moves(const QMap<QString, QRect>& before, const QMap<QString, QRect>& after) {
    QStringList moved;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            moved << it.key().section(QLatin1Char('/'), -3);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            moved << it.key().section(QLatin1Char('/'), -3);
    return moved;
}

/// Counts the frames of `window` that paint anything: one begins where the window is asked to update.
class PaintedFrames final : public QObject {
public:
    explicit PaintedFrames(QWidget* window)
        : m_window(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintedFrames() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && watched == m_window)
            m_frameBegun = true;
        else if (event->type() == QEvent::Paint && m_frameBegun)
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == m_window) {
                ++count;
                m_frameBegun = false;
            }
        return QObject::eventFilter(watched, event);
    }
    int count = 0;

private:
    QWidget* m_window;
    bool m_frameBegun = false;
};

/// The main window shown with the Colombo file opened from its menu.
struct ColomboWindow {
    ui::MainWindowViewModel vm;
    ui::MainWindow window{QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json"))};

    /// True once the file's person and chart are shown.
    [[nodiscard]] bool open() {
        ui::FileDialogs::setInstance(openingColombo());
        window.setViewModel(&vm);
        window.show();
        test::openFileFromMenu(window);
        auto* horoscope = window.findChild<ui::MainHoroscopeViewModel*>();
        return QTest::qWaitFor(
                   [horoscope] { return horoscope->birthName() == QLatin1String("Nimal Perera"); },
                   serverWaitMs) &&
               QTest::qWaitFor([] { return !HoroscopeChartSession::instance().isCalculating(); },
                               serverWaitMs);
    }
};

/// A change made to the shown window.
using WindowStep = std::function<void(ui::MainWindow&, ui::MainWindowViewModel&)>;

} // namespace

Q_DECLARE_METATYPE(WindowStep)

/// The main tab as the program shows it, against the stand-in server that ctest starts: a file's chart
/// in the chart widget and its person in the rail, in English and in Sinhala.
class MainTabEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        CalcEdition::configure();
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }
    void cleanup() {
        ui::FileDialogs::setInstance(nullptr);
        LocalizationUi::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
    }

    void aFilesChartShowsInTheChartAndTheRail_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK");
    }
    void aFilesChartShowsInTheChartAndTheRail() {
        QFETCH(QString, language);
        LocalizationUi::apply(language);
        ui::FileDialogs::setInstance(openingColombo());
        ui::MainWindowViewModel vm;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&vm);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);

        auto* rail = window.findChild<ui::HoroscopeLeftRailView*>();
        auto* chart = window.findChild<ui::HoroscopeChartWidget*>();
        QVERIFY(rail && chart);
        test::openFileFromMenu(window);
        QTRY_COMPARE_WITH_TIMEOUT(rail->nameLabel()->text(), QStringLiteral("Nimal Perera"), serverWaitMs);
        QCOMPARE(rail->badge()->text(), QStringLiteral("N"));
        auto* horoscope = window.findChild<ui::MainHoroscopeViewModel*>();
        QTRY_COMPARE_WITH_TIMEOUT(chart->mainChart()->houses(), horoscope->natalChartHouses(), serverWaitMs);
        QCOMPARE(chart->mainChart()->houses().size(), 12);
        QCOMPARE(chart->mainChart()->houses(), chart->viewModel()->natalChartHouses());

        QVERIFY(!horoscope->leftRailSections().isEmpty());
        QCOMPARE(rail->sectionWidgets().size(), horoscope->leftRailSections().size());
        const MainInfoSection& first = horoscope->leftRailSections().first();
        const QString title = first.title.value_or(QString());
        const QString ascendant =
            first.items.value_or(QList<MainInfoItem>()).value(0).value.value_or(QString());
        const auto titleShown = rail->sectionWidgets().first()->findChild<ui::ElidedLabel*>()->text();
        QCOMPARE(titleShown, title);
        QCOMPARE(hasSinhala(title), language == QLatin1String("si-LK"));
        QCOMPARE(hasSinhala(ascendant), language == QLatin1String("si-LK"));
        window.close();
    }

    void theDasaWidgetFillsFromTheServerAndDrills() {
        ui::FileDialogs::setInstance(openingColombo());
        ui::MainWindowViewModel vm;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&vm);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);
        auto* dasa = window.findChild<ui::MainHoroscopeView*>()->findChild<ui::HoroscopeDasaWidget*>();
        QVERIFY2(dasa && dasa->viewModel(), "the default layout shows no dasa widget");
        // A chart of the present moment moves its first period by hours each second, and a later answer
        // would start the rows over: the periods are read from the file's chart once nothing is pending.
        test::openFileFromMenu(window);
        auto* rail = window.findChild<ui::HoroscopeLeftRailView*>();
        QTRY_COMPARE_WITH_TIMEOUT(rail->nameLabel()->text(), QStringLiteral("Nimal Perera"), serverWaitMs);
        // The maha periods come from "/api/v1/dasa".
        QTRY_VERIFY_WITH_TIMEOUT(!HoroscopeChartSession::instance().isCalculating() &&
                                     dasa->viewModel()->result() == CalculationBoundary::natalResult() &&
                                     dasa->viewModel()->currentTask().isReady() &&
                                     !dasa->viewModel()->dasaRows().isEmpty(),
                                 serverWaitMs);
        QCOMPARE(dasa->rowButtons().size(), dasa->viewModel()->dasaRows().size() + 1);
        const QList<DasaPeriodDto> mahas = dasa->viewModel()->dasaRows();
        const DasaPeriodDto maha = mahas.constFirst();
        QNetworkAccessManager network;
        const auto hits = [&](const char* path) {
            return test::devServerControl(network, "GET", QStringLiteral("hits"),
                                          QUrlQuery{{QStringLiteral("path"), QString::fromLatin1(path)}})
                .trimmed()
                .toInt();
        };
        const int childrenBefore = hits("/api/v1/dasa/children");
        // A click asks "/api/v1/dasa/children" for the period's sub-periods.
        dasa->rowButtons().constFirst()->click();
        QCOMPARE(dasa->viewModel()->dasaLevel(), 1);
        const auto drilledShown = [&] {
            const QList<DasaPeriodDto>& rows = dasa->viewModel()->dasaRows();
            return !rows.isEmpty() && rows != mahas && rows.constFirst().startDate == maha.startDate;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(drilledShown(),
                                  qPrintable(QStringLiteral("level %1, %2 rows, %3 children asked")
                                                 .arg(dasa->viewModel()->dasaLevel())
                                                 .arg(dasa->viewModel()->dasaRows().size())
                                                 .arg(hits("/api/v1/dasa/children") - childrenBefore)),
                                  serverWaitMs);
        QCOMPARE(hits("/api/v1/dasa/children"), childrenBefore + 1);

        // A failing refresh is reported and keeps the rows shown.
        const QList<DasaPeriodDto> shown = dasa->viewModel()->dasaRows();
        test::devServerControl(network, "POST", QStringLiteral("inject"),
                               QUrlQuery{{QStringLiteral("path"), QStringLiteral("/api/v1/dasa")},
                                         {QStringLiteral("status"), QStringLiteral("500")},
                                         {QStringLiteral("title"), QStringLiteral("dasa down")}});
        const auto clear = qScopeGuard([&] {
            test::devServerControl(network, "POST", QStringLiteral("clear"), {});
        });
        dasa->viewModel()->selectDasa(DasaMode::Yogini);
        QTRY_VERIFY_WITH_TIMEOUT(vm.statusBarMessage().startsWith(QStringLiteral("Dasa failed: ")), serverWaitMs);
        QVERIFY2(vm.statusBarMessage().size() > QStringLiteral("Dasa failed: ").size(), "no message");
        QCOMPARE(dasa->viewModel()->dasaRows(), shown);
        window.close();
    }

    // Relabelled, the main tab with a chart settles in nested layouts, each laid out after the one inside
    // it. All of them are laid out before the switch returns, so the window's first paint in the new
    // language shows every widget where it stays: none moves or comes or goes once the event loop runs.
    void aLanguageSwitchOverAChartIsLaidOutWhenItReturns() {
        ColomboWindow shown;
        QVERIFY(shown.open());
        ui::MainWindow& window = shown.window;
        QTest::qWait(100);

        // The chart of each language once asked of the server, the switches take it from the gateway's
        // cache: nothing is left to arrive after they return.
        for (const QString& language : {QStringLiteral("si-LK"), QStringLiteral("en")}) {
            window.applyLanguage(language);
            QTRY_VERIFY_WITH_TIMEOUT(!HoroscopeChartSession::instance().isCalculating(), serverWaitMs);
        }
        QTest::qWait(100);
        for (const QString& language : {QStringLiteral("si-LK"), QStringLiteral("en")}) {
            window.applyLanguage(language);
            const QMap<QString, QRect> returned = shownPlaces(window);
            QTest::qWait(100);
            const QStringList moved = moves(returned, shownPlaces(window));
            QVERIFY2(moved.isEmpty(),
                     qPrintable(language + QStringLiteral(": ") + QString::number(moved.size()) +
                                QStringLiteral(" moved, such as ") +
                                moved.mid(0, 4).join(QStringLiteral(", "))));
        }
        window.close();
    }

    // What the toolkit leaves for after a switch's frame (a hidden row header's resize, which the dasa rows'
    // fade sends inside the frame; a table's columns repainted on a timer; a scroll bar shown again) is done
    // before it: the window paints the switch once, not again a frame later.
    void aLanguageSwitchIsPaintedInOneFrame() {
        ColomboWindow shown;
        QVERIFY(shown.open());
        ui::MainWindow& window = shown.window;
        for (const QString& language : {QStringLiteral("si-LK"), QStringLiteral("en")}) {
            window.applyLanguage(language);
            QTRY_VERIFY_WITH_TIMEOUT(!HoroscopeChartSession::instance().isCalculating(), serverWaitMs);
        }
        QTest::qWait(100);
        for (const QString& language : {QStringLiteral("si-LK"), QStringLiteral("en")}) {
            PaintedFrames frames(&window);
            window.applyLanguage(language);
            QTest::qWait(200);
            QCOMPARE(frames.count, 1);
        }
        window.close();
    }

    // A switch lays the window out in an order of its own, and the event loop left to it lays one level out
    // per pass, from the inside out. Either way, a switch there and back, or a theme's, leaves every widget
    // and every table column where the window first placed it: no size depends on what was shown before or
    // on the sizes laid out in between.
    void switchesThereAndBackLeaveTheWindowAsItWas_data() {
        QTest::addColumn<WindowStep>("there");
        QTest::addColumn<WindowStep>("back");
        QTest::newRow("the switch's own layout")
            << WindowStep([](ui::MainWindow& w, ui::MainWindowViewModel&) {
                   w.applyLanguage(QStringLiteral("si-LK"));
               })
            << WindowStep([](ui::MainWindow& w, ui::MainWindowViewModel&) {
                   w.applyLanguage(QStringLiteral("en"));
               });
        QTest::newRow("the event loop's layout") << WindowStep([](ui::MainWindow&, ui::MainWindowViewModel&) {
            LocalizationUi::apply(QStringLiteral("si-LK"));
        }) << WindowStep([](ui::MainWindow&, ui::MainWindowViewModel&) {
            LocalizationUi::apply(QStringLiteral("en"));
        });
        QTest::newRow("a theme") << WindowStep([](ui::MainWindow&, ui::MainWindowViewModel& vm) {
            vm.selectTheme(QStringLiteral("nv-light"));
        }) << WindowStep([](ui::MainWindow&, ui::MainWindowViewModel& vm) {
            vm.selectTheme(QStringLiteral("nv-dark"));
        });
        // Edit mode builds its chrome into the slots, whose least sizes move the tracks while it shows.
        QTest::newRow("edit mode") << WindowStep([](ui::MainWindow& w, ui::MainWindowViewModel&) {
            w.horoscopeToolbar()->editStrip()->startButton()->click();
        }) << WindowStep([](ui::MainWindow& w, ui::MainWindowViewModel&) {
            w.horoscopeToolbar()->editStrip()->doneButton()->click();
        });
    }
    void switchesThereAndBackLeaveTheWindowAsItWas() {
        QFETCH(WindowStep, there);
        QFETCH(WindowStep, back);
        ColomboWindow shown;
        QVERIFY(shown.open());
        ui::MainWindow& window = shown.window;
        const auto settle = [] {
            const bool answered = QTest::qWaitFor(
                [] { return !HoroscopeChartSession::instance().isCalculating(); }, serverWaitMs);
            QTest::qWait(200);
            return answered;
        };
        QVERIFY(settle());
        const QMap<QString, QRect> first = shownPlaces(window);
        there(window, shown.vm);
        QVERIFY(settle());
        back(window, shown.vm);
        QVERIFY(settle());
        const QStringList moved = moves(first, shownPlaces(window));
        QVERIFY2(moved.isEmpty(),
                 qPrintable(QString::number(moved.size()) + QStringLiteral(" placed otherwise, such as ") +
                            moved.mid(0, 4).join(QStringLiteral(", "))));
        window.close();
    }

    // The layout file of the main dashboard across three runs of the window, each on the file's chart.
    void closingSavesTheMainDashboardButNeverAShownPreset() {
        ui::FileDialogs::setInstance(openingColombo());
        const DashboardLayoutStore store(QStringLiteral("dashboard-layout.json"));
        QFile::remove(store.getPath());
        const auto bytes = [&store] {
            QFile file(store.getPath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const auto run = [](const std::function<void(ui::MainWindow&)>& act) {
            ui::MainWindowViewModel vm;
            ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
            window.setViewModel(&vm);
            window.show();
            auto* horoscope = window.findChild<ui::MainHoroscopeViewModel*>();
            test::openFileFromMenu(window);
            QTRY_COMPARE_WITH_TIMEOUT(horoscope->birthName(), QStringLiteral("Nimal Perera"), serverWaitMs);
            act(window);
            window.close();
        };
        const auto preset = [](ui::MainWindow& window, ui::MainLayoutPreset which) {
            window.horoscopeToolbar()->layoutButton()->actions().at(int(which))->trigger();
            QApplication::processEvents();
        };

        // Shown on another tab at the close: the main dashboard it showed is saved all the same.
        run([](ui::MainWindow& window) {
            window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"))->setCurrentIndex(int(AppTab::Kp));
        });
        const QByteArray saved = bytes();
        QVERIFY(!saved.isEmpty());

        run([&](ui::MainWindow& window) { preset(window, ui::MainLayoutPreset::Simple); });
        QCOMPARE(bytes(), saved);

        run([&](ui::MainWindow& window) {
            preset(window, ui::MainLayoutPreset::Simple);
            window.horoscopeToolbar()->keepLayoutAction()->trigger();
        });
        const auto simple = ui::MainHoroscopeViewModel::getLayoutPreset(ui::MainLayoutPreset::Simple);
        const DashboardLayoutSettings stored = store.load();
        QCOMPARE(stored.widgets.size(), simple.widgets.size());
        for (qsizetype i = 0; i < simple.widgets.size(); ++i)
            QCOMPARE(stored.widgets[i].type, simple.widgets[i].type);
    }
};

NV_TEST_CLASS(MainTabEndToEndTest)
#include "MainTabEndToEndTest.moc"
