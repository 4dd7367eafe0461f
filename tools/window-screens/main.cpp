// nerivale-window-screens FOLDER [CHART.vrhf]: writes main-window-<theme>-<language>.png for the four
// themes and both languages, drawn offscreen at the window's first-run size, with the chart of the
// moment that a stand-in server in this process calculates, as the program shows it after start-up.
// With a horoscope file (tests/data/horoscope/colombo.vrhf) the window opens it as File > Open does,
// and the main tab is also drawn in edit mode (main-tab-edit-<theme>-<language>.png) and its toolbar
// alone at 1180 and 900 wide (main-toolbar-<width>-<theme>-<language>.png), the window at 1600 by 1000
// (main-window-large-<theme>-<language>.png), in the dark and light themes, with its dasa widget wide
// and 300 wide (dasa-widget-wide-…, dasa-widget-narrow-…) and an entry chart window of the chart
// (dasa-entry-chart-…), as are the Vastu and Sound yoni modules with the server's readings
// (vastu-module-…, sound-yoni-module-…) and the Litha module's muhurtha and almanac panes
// (litha-muhurtha-…, litha-muhurtha-busy-…, litha-almanac-…), and the Charts tab in its three modes
// (charts-tab-<gallery|sudarshana|sarvatobhadra>-<theme>-<language>.png), and the house tab after a
// click on Jupiter (house-tab-<theme>-<language>.png), the Graphs tab with three bodies in its two
// modes (graphs-tab-<transit|wheel>-<theme>-<language>.png) around a fixed moment, and the Tath Kala tab
// at that moment against that birth chart (tathkala-tab-…), in edit mode
// (tathkala-tab-edit-…) and its toolbar alone at 900 wide (tathkala-toolbar-900-…), and the KP tab in
// its three sections with question 7 and the transit at that moment (kp-tab-<birth|horary|gochara>-…),
// its toolbar alone at 900 wide in the horary section (kp-toolbar-900-…) and the horary question dialog
// (horary-question-…); for every theme the main tab's planet grid is also drawn alone, scrolled to its
// status pills (planet-grid-<theme>-<language>.png).
// A third argument "kp" draws only the KP pictures.
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Horoscope/DasaEntryChartViewModel.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "Views/Horoscope/Regions/HoroscopeDasaWidget.h"
#include "Views/Horoscope/Regions/HoroscopePlanetGridView.h"
#include "Views/Horoscope/Windows/DasaEntryChartWindow.h"
#include "DevServer.h"
#include "KpPictures.h"
#include "PictureSession.h"
#include "Controls/Horoscope/HouseChartControl.h"
#include "Models/Messages/AppTab.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Horoscope/HoroscopeFileManager.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Graphs/GraphSeriesList.h"
#include "ViewModels/Kp/HoraryQuestionViewModel.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "ViewModels/Graphs/GraphsViewModel.h"
#include "ViewModels/Graphs/MagicWheelBodyOption.h"
#include "ViewModels/Graphs/MagicWheelViewModel.h"
#include "ViewModels/Graphs/PlanetOption.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Litha/LithaWorkspaceViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "ViewModels/Sound/SoundYoniWorkspaceViewModel.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "ViewModels/Vastu/VastuWorkspaceViewModel.h"
#include "Views/Horoscope/Dialogs/HoraryQuestionWindow.h"
#include "Views/Horoscope/HoroscopeToolbar.h"
#include "Views/Horoscope/KpToolbar.h"
#include "Views/Horoscope/MagicWheelView.h"
#include "Views/Horoscope/Regions/HouseChartWidget.h"
#include "Views/Horoscope/TathKalaToolbar.h"
#include "Views/MainWindow.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFont>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <functional>

namespace {

/// The open picker answers with one file.
class ChosenFile : public nv::ui::FileDialogs {
public:
    explicit ChosenFile(QString path)
        : m_path(std::move(path)) {}
    std::optional<QString> openFile(QWidget*, const QString&, const QStringList&) override { return m_path; }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&, const QStringList&,
                                    const QString&) override {
        return std::nullopt;
    }

private:
    QString m_path;
};

/// The main tab's own widget of a kind. Once shown, the other tabs' dashboards hold planet grids and dasa
/// widgets too, laid out only while they show, and a search of the whole window may find one of those.
template <class Widget> Widget* onMainTab(QWidget& window) {
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"));
    QWidget* page = tabs ? tabs->widget(static_cast<int>(nv::AppTab::Main)) : nullptr;
    return page ? page->findChild<Widget*>() : nullptr;
}

/// The moment the Tath Kala and Graphs pictures are drawn at, so that they are the same in every run.
nv::DateTime fixedMoment(int month = 3, int day = 10) {
    return {nv::DateTime::fromParts(2025, month, day, 10, 0, 0)->ticks(), nv::DateTime::Kind::Local};
}

void waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(60'000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
}

} // namespace

// The main tab's dasa model in a widget 460 and 300 wide, and an entry chart window of the chart shown.
template <class Save> void saveDasaScreens(QWidget& window, const Save& save, const QString& suffix) {
    auto* placed = onMainTab<nv::ui::HoroscopeDasaWidget>(window);
    if (!placed || !placed->viewModel()) {
        std::fprintf(stderr, "the main tab shows no dasa widget\n");
        return;
    }
    for (const auto& [name, width] : {std::pair{"dasa-widget-wide-", 460}, std::pair{"dasa-widget-narrow-", 300}}) {
        nv::ui::HoroscopeDasaWidget widget;
        widget.setViewModel(placed->viewModel());
        widget.resize(width, 420);
        widget.show();
        save(widget, QString::fromLatin1(name) + suffix);
    }

    const auto result = nv::CalculationBoundary::natalResult();
    const QList<nv::ui::DasaGridRow> rows = placed->viewModel()->dasaDisplayRows();
    if (!result || !result->tathKalaChart || rows.isEmpty())
        return;
    const QString title = nv::LocalizationService::format(QStringLiteral("NvString.Main.Dasa.EntryChartTitle"),
                                                          rows.constFirst().name, rows.constFirst().date);
    nv::ui::DasaEntryChartWindow entry;
    entry.setProperty("dataContext", QVariant::fromValue<QObject*>(new nv::ui::DasaEntryChartViewModel(
                                         title, *result->tathKalaChart, result->extraDetails, result->panchanga,
                                         &entry)));
    entry.show();
    save(entry, QStringLiteral("dasa-entry-chart-") + suffix);
}

// The Graphs tab with the Sun, the Moon and Mars: the transit graph of the server, then the magic wheel
// with the pointer and the hover text part-way out.
void saveGraphsScreens(nv::ui::MainWindow& window, QTabWidget& tabs,
                       const std::function<void(QWidget&, const QString&)>& save, const QString& suffix) {
    auto* graphs = qobject_cast<nv::ui::GraphsViewModel*>(window.ensureResource(QStringLiteral("GraphsVm")));
    if (!graphs)
        return;
    const QStringList three{QStringLiteral("Su"), QStringLiteral("Mo"), QStringLiteral("Ma")};
    for (nv::ui::PlanetOption* option : graphs->planetOptions())
        option->setIsSelected(three.contains(option->code()));
    // A month either side of a fixed moment, in place of the clock's.
    QDateTime moment = fixedMoment().toQDateTime();
    moment = moment.toOffsetFromUtc(moment.offsetFromUtc());
    graphs->setStartDate(moment.addMonths(-1));
    graphs->setEndDate(moment.addMonths(1));
    graphs->selectViewMode(0);
    tabs.setCurrentIndex(static_cast<int>(nv::AppTab::Graphs));
    graphs->calculateCommand()->execute();
    waitFor([graphs] { return !graphs->isCalculating(); });
    if (graphs->series()->size() != 3)
        std::fprintf(stderr, "the transit graph did not arrive\n");
    save(window, QStringLiteral("graphs-tab-transit-") + suffix);

    graphs->selectViewMode(1);
    auto* view = window.findChild<nv::ui::MagicWheelView*>();
    nv::ui::MagicWheelViewModel* wheel = view ? view->viewModel() : nullptr;
    if (!wheel) {
        std::fprintf(stderr, "the magic wheel made no view model\n");
        return;
    }
    for (nv::ui::MagicWheelBodyOption* body : wheel->bodies())
        body->setIsSelected(body->index() < 3);
    // The wheel would start at the clock's moment; it is given the same 30 days from a fixed one.
    wheel->setStartDateTime(fixedMoment());
    wheel->setEndDateTime(fixedMoment(4, 9));
    wheel->calculate();
    waitFor([wheel] { return wheel->pendingWork().isReady(); });
    view->timeSlider()->setValue(4000);
    wheel->setPointerDegree(123.5);
    waitFor([wheel] { return wheel->pendingWork().isReady(); });
    // Cleared first, so the text is made again in this language.
    wheel->setHoverDegree(std::nullopt);
    wheel->setHoverDegree(200.25);
    wheel->setHoverProgress(0.75);
    // The side panel scrolled to the shift buttons and the position rows below them.
    if (auto* side = view->findChild<QScrollArea*>(QStringLiteral("MagicWheelSidePanel"))) {
        side->ensureWidgetVisible(view->positionRows(), 0, 0);
        side->ensureWidgetVisible(view->shiftButtons().first(), 0, 8);
    }
    save(window, QStringLiteral("graphs-tab-wheel-") + suffix);
    if (auto* side = view->findChild<QScrollArea*>(QStringLiteral("MagicWheelSidePanel")))
        side->ensureWidgetVisible(view->editStartButton());
    graphs->selectViewMode(0);
}

// The KP tab against the file's birth chart: question 7 and the transit at fixed moments, each section
// with the toolbar, the toolbar alone at 900 wide, and the horary question dialog over the window.
void saveKpScreens(nv::ui::MainWindow& window, QTabWidget& tabs,
                   const std::function<void(QWidget&, const QString&)>& save, const QString& suffix) {
    auto* kp = qobject_cast<nv::ui::KpViewModel*>(window.ensureResource(QStringLiteral("KpVm")));
    if (!kp)
        return;
    const nv::DateTime asked = fixedMoment();
    tabs.setCurrentIndex(static_cast<int>(nv::AppTab::Kp));
    if (!kp->horaryDashboard()->hasData())
        kp->castHoraryQuestion(7, asked, std::nullopt);
    if (!kp->gocharaDashboard()->hasData() && kp->gocharaDashboard()->timeCallback)
        kp->gocharaDashboard()->timeCallback(asked);
    nv::ui::KpSectionDashboardViewModel* const sections[] = {kp->birthDashboard(), kp->horaryDashboard(),
                                                             kp->gocharaDashboard()};
    waitFor([&] { return std::all_of(std::begin(sections), std::end(sections), nv::tools::kpSectionInCurrentLanguage); });
    if (!std::all_of(std::begin(sections), std::end(sections), nv::tools::kpSectionInCurrentLanguage))
        std::fprintf(stderr, "the KP sections were not calculated in this language\n");
    const char* const names[] = {"kp-tab-birth-", "kp-tab-horary-", "kp-tab-gochara-"};
    for (int section = 0; section < 3; ++section) {
        kp->selectSection(section);
        save(window, QString::fromLatin1(names[section]) + suffix);
    }
    kp->selectSection(1);
    {
        nv::ui::KpToolbar toolbar;
        toolbar.setViewModel(kp);
        const int height = toolbar.heightForWidth(900);
        toolbar.resize(900, height > 0 ? height : toolbar.sizeHint().height());
        toolbar.show();
        save(toolbar, QStringLiteral("kp-toolbar-900-") + suffix);
    }
    {
        nv::ui::HoraryQuestionWindow dialog(&window);
        dialog.setViewModel(new nv::ui::HoraryQuestionViewModel(7, asked, kp->horaryLocation(), {}, &dialog));
        dialog.show();
        save(dialog, QStringLiteral("horary-question-") + suffix);
    }
    kp->selectSection(0);
    tabs.setCurrentIndex(static_cast<int>(nv::AppTab::Main));
}

// The Litha module searches when first shown and again after a language switch; the almanac pane is
// asked for each picture, so its rows are in the picture's language.
template <class Save>
void saveLithaScreens(nv::ui::MainWindow& window, nv::ui::MainWindowViewModel& viewModel, const Save& save,
                      const QDir& folder, const QString& suffix) {
    auto* litha = qobject_cast<nv::ui::LithaWorkspaceViewModel*>(window.ensureResource(QStringLiteral("LithaVm")));
    if (!litha)
        return;
    viewModel.setActiveModule(nv::AppModule::Litha);
    waitFor([&] { return !litha->isBusy() && !litha->muhurthaResults()->isEmpty(); });
    save(window, QStringLiteral("litha-muhurtha-") + suffix);
    // The style keeps the busy bar's animation, a child of the bar, until a tick of the animation timer
    // finds the bar hidden. One left from the search on first show would draw the next bar where it got
    // to; once it is gone, the next bar starts a new one and draws its first frame.
    if (auto* bar = window.findChild<QWidget*>(QStringLiteral("LithaProgress")))
        waitFor([bar] { return bar->findChildren<QAbstractAnimation*>().isEmpty(); });
    // While a search runs: Stop in place of Calculate, the thin bar above the table. Drawn before the
    // answer can arrive, so only the layout is brought up to date.
    litha->calculateCommand()->execute();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QString busy = folder.filePath(QStringLiteral("litha-muhurtha-busy-") + suffix);
    if (!window.grab().save(busy))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(busy));
    waitFor([&] { return !litha->isBusy(); });
    litha->setSelectedSubModeIndex(1);
    const auto before = litha->almanacResults();
    litha->calculateCommand()->execute();
    waitFor([&] { return !litha->isBusy() && litha->almanacResults() != before; });
    save(window, QStringLiteral("litha-almanac-") + suffix);
    litha->setSelectedSubModeIndex(0);
}

int main(int argc, char* argv[]) {
    QTemporaryDir home;
    nv::tools::PictureSession::useOffscreenScreen(home);
    // Screenshots must not read or change the user's own window state and preferences.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: nerivale-window-screens FOLDER [CHART.vrhf [kp]]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    nv::devserver::ServerConfig config;
    config.open = true;
    config.port = 0;
    nv::devserver::DevServer server(config);
    try {
        qputenv("NV_API_URL", QStringLiteral("http://127.0.0.1:%1").arg(server.start()).toUtf8());
        qputenv("NV_API_KEY", "window-screens");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the stand-in server did not start: %s\n", error.what());
        return 1;
    }
    nv::CalcEdition::configure();

    nv::AppFonts::registerBundled();
    QApplication::setFont(nv::AppFonts::font(nv::AppFonts::uiFamily));
    nv::ui::UiThemeManager::apply(&app, QStringLiteral("nv-dark"), 1.0);

    nv::ui::MainWindowViewModel viewModel;
    nv::ui::MainWindow window;
    window.setViewModel(&viewModel);
    window.show();
    auto* horoscope =
        qobject_cast<nv::ui::MainHoroscopeViewModel*>(window.resource(QStringLiteral("MainHoroscopeVm")));
    const QDeadlineTimer chartDeadline(60'000);
    while (horoscope && horoscope->birthDate().isEmpty() && !chartDeadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
    if (!horoscope || horoscope->birthDate().isEmpty())
        std::fprintf(stderr, "no chart arrived within a minute; the screenshots show none\n");

    const QString chartFile = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const bool kpOnly = argc > 3 && QLatin1String(argv[3]) == QLatin1String("kp");
    if (!chartFile.isEmpty() && horoscope) {
        const auto loaded = nv::HoroscopeFileManager::load(chartFile);
        if (!loaded) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(chartFile));
            return 1;
        }
        const QString name = loaded->metadata.userName.value_or(QString());
        nv::ui::FileDialogs::setInstance(std::make_unique<ChosenFile>(chartFile));
        window.openHoroscopeFile();
        waitFor([&] { return horoscope->birthName() == name; });
        if (horoscope->birthName() != name)
            std::fprintf(stderr, "the file's chart did not arrive within a minute\n");
        // The dasa periods are asked for after the chart arrives; until they answer the rail is a
        // pixel narrower, so the first pictures would differ from run to run.
        if (auto* dasa = onMainTab<nv::ui::HoroscopeDasaWidget>(window); dasa && dasa->viewModel()) {
            nv::ui::DasaInstanceViewModel* periods = dasa->viewModel();
            waitFor([&] {
                return periods->request() == horoscope->currentRequest() && periods->currentTask().isReady() &&
                       !periods->dasaRows().isEmpty();
            });
            if (periods->dasaRows().isEmpty())
                std::fprintf(stderr, "the file's dasa periods did not arrive within a minute\n");
        }
    }

    // The Vastu and Sound yoni modules ask the server again in each language; a picture waits for both.
    auto* vastu = qobject_cast<nv::ui::VastuWorkspaceViewModel*>(window.ensureResource(QStringLiteral("VastuVm")));
    auto* sound = qobject_cast<nv::ui::SoundYoniWorkspaceViewModel*>(window.ensureResource(QStringLiteral("SoundYoniVm")));
    int moduleReplies = 0;
    QObject::connect(vastu, &nv::ui::VastuWorkspaceViewModel::resultChanged, [&] { ++moduleReplies; });
    QObject::connect(sound, &nv::ui::SoundYoniWorkspaceViewModel::resultsChanged, [&] { ++moduleReplies; });
    waitFor([&] { return vastu->result() && !sound->results().isEmpty(); });

    int failures = 0;
    const auto save = [&](QWidget& widget, const QString& name) {
        // A change of face re-lays the window out in more than one pass.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
        const QString file = folder.filePath(name);
        if (!widget.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++failures;
        }
    };
    const auto railTitle = [horoscope] {
        const QList<nv::MainInfoSection>& sections = horoscope->leftRailSections();
        return sections.isEmpty() ? QString() : sections.first().title.value_or(QString());
    };
    QString englishTitle;
    for (const char* language : {"en", "si-LK"}) {
        const int repliesBefore = moduleReplies;
        nv::LocalizationUi::apply(QString::fromLatin1(language));
        const bool english = QLatin1String(language) == QLatin1String("en");
        if (!english)
            waitFor([&] { return moduleReplies >= repliesBefore + 2; });
        if (!chartFile.isEmpty() && horoscope) {
            // The server names the rail's headings and signs in the language of the request, and a switch
            // asks it again: the pictures wait for that answer.
            if (english)
                englishTitle = railTitle();
            else
                waitFor([&] { return railTitle() != englishTitle; });
        }
        for (const auto& theme : nv::ui::UiThemeManager::themes()) {
            viewModel.selectTheme(theme.id);
            QApplication::processEvents();
            const QString suffix = QStringLiteral("%1-%2.png").arg(theme.id, QString::fromLatin1(language));
            const bool twoThemes = theme.id == QLatin1String("nv-dark") || theme.id == QLatin1String("nv-light");
            if (kpOnly) {
                if (twoThemes && horoscope && !chartFile.isEmpty())
                    saveKpScreens(window, *window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs")), save,
                                  suffix);
                continue;
            }
            save(window, QStringLiteral("main-window-") + suffix);
            if (auto* grid = onMainTab<nv::ui::HoroscopePlanetGridView>(window); grid && !chartFile.isEmpty()) {
                // The planet grid scrolled to its right end, where the avastha and status pills are.
                QScrollBar* sideways = grid->scrollArea()->horizontalScrollBar();
                sideways->setValue(sideways->maximum());
                save(*grid, QStringLiteral("planet-grid-") + suffix);
                sideways->setValue(0);
            }
            if (theme.id == QLatin1String("nv-dark") || theme.id == QLatin1String("nv-light")) {
                viewModel.setActiveModule(nv::AppModule::Vastu);
                save(window, QStringLiteral("vastu-module-") + suffix);
                viewModel.setActiveModule(nv::AppModule::SoundYoni);
                save(window, QStringLiteral("sound-yoni-module-") + suffix);
                saveLithaScreens(window, viewModel, save, folder, suffix);
                viewModel.setActiveModule(nv::AppModule::Horoscope);
            }
            if (chartFile.isEmpty() || !horoscope ||
                (theme.id != QLatin1String("nv-dark") && theme.id != QLatin1String("nv-light")))
                continue;
            saveDasaScreens(window, save, suffix);
            horoscope->setEditMode(true);
            save(window, QStringLiteral("main-tab-edit-") + suffix);
            horoscope->setEditMode(false);
            // The dashboard's narrow widgets (aspects, yogas) at a larger screen's size.
            const QSize firstRun = window.size();
            window.resize(1600, 1000);
            save(window, QStringLiteral("main-window-large-") + suffix);
            window.resize(firstRun);
            if (auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"))) {
                tabs->setCurrentIndex(static_cast<int>(nv::AppTab::Charts));
                const char* const modes[] = {"gallery", "sudarshana", "sarvatobhadra"};
                for (int mode = 0; mode < 3; ++mode) {
                    horoscope->chartsTab()->selectViewModeCommand()->execute(mode);
                    save(window, QStringLiteral("charts-tab-%1-").arg(QLatin1String(modes[mode])) + suffix);
                }
                horoscope->chartsTab()->selectViewModeCommand()->execute(0);
                tabs->setCurrentIndex(static_cast<int>(nv::AppTab::Main));
            }
            for (int width : {1180, 900}) {
                nv::ui::HoroscopeToolbar toolbar;
                toolbar.setViewModel(horoscope);
                toolbar.resize(width, toolbar.heightForWidth(width));
                toolbar.show();
                save(toolbar, QStringLiteral("main-toolbar-%1-").arg(width) + suffix);
            }
            auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"));
            tabs->setCurrentIndex(static_cast<int>(nv::AppTab::HouseChart));
            // The dashboard builds its widgets once it shows.
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::sendPostedEvents();
                QApplication::processEvents();
            }
            if (auto* house = window.findChild<nv::ui::HouseChartWidget*>()) {
                // A click on Jupiter's hit square, as a user selects it; the squares are the last draw's.
                house->chart()->grab();
                for (const nv::ui::BodyHitRegion& region : house->chart()->hitRegions()) {
                    if (region.name != QLatin1String("Ju"))
                        continue;
                    const QPointF at = region.rect.center();
                    QMouseEvent press(QEvent::MouseButtonPress, at, house->chart()->mapToGlobal(at),
                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(house->chart(), &press);
                }
                save(window, QStringLiteral("house-tab-") + suffix);
            }
            saveGraphsScreens(window, *tabs, save, suffix);
            auto* tathKala = qobject_cast<nv::ui::TathKalaViewModel*>(window.ensureResource(QStringLiteral("TathKalaVm")));
            tabs->setCurrentIndex(static_cast<int>(nv::AppTab::TathKala));
            // A fixed moment's chart against the file's birth chart, in the language just chosen. Each field
            // set asks again; the last asking, made here, supersedes the others.
            const nv::DateTime moment = fixedMoment();
            tathKala->setYear(moment.date().year());
            tathKala->setMonth(moment.date().month());
            tathKala->setDay(moment.date().day());
            tathKala->setSelectedHourIndex(moment.time().hour());
            tathKala->setSelectedMinuteIndex(moment.time().minute());
            tathKala->setSelectedSecondIndex(moment.time().second());
            tathKala->validateCalculationInput();
            waitFor([&] {
                return tathKala->lastCalculation().isReady() && tathKala->lastRequest()->natalChart;
            });
            save(window, QStringLiteral("tathkala-tab-") + suffix);
            tathKala->setEditMode(true);
            save(window, QStringLiteral("tathkala-tab-edit-") + suffix);
            tathKala->setEditMode(false);
            {
                nv::ui::TathKalaToolbar toolbar;
                toolbar.setViewModel(tathKala);
                toolbar.resize(900, toolbar.heightForWidth(900));
                toolbar.show();
                save(toolbar, QStringLiteral("tathkala-toolbar-900-") + suffix);
            }
            saveKpScreens(window, *tabs, save, suffix);
            tabs->setCurrentIndex(static_cast<int>(nv::AppTab::Main));
        }
    }
    server.stop();
    return failures == 0 ? 0 : 1;
}
