#include "App/App.h"

#include "App/QtWindowService.h"
#include "Controls/Horoscope/NatalChartControl.h"
#include "Services/Calculation/Account/AccountClient.h"
#include "Services/Calculation/CalcProbe.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Localization/Ui/QtOwnTexts.h"
#include "Services/Localization/UiPreferencesStore.h"
#include "Services/Shell/AccountSession.h"
#include "Services/Shell/AppBrand.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/UiThemeManager.h"
#include "Services/Updates/AppUpdates.h"
#include "ViewModels/Horoscope/AnalysisViewModel.h"
#include "ViewModels/Horoscope/ChartInfoViewModel.h"
#include "ViewModels/Horoscope/DasaDetailViewModel.h"
#include "ViewModels/Horoscope/DasaEntryChartViewModel.h"
#include "ViewModels/Horoscope/ShadvargaViewModel.h"
#include "ViewModels/Horoscope/VahanaInfoViewModel.h"
#include "ViewModels/Horoscope/ZoomedGridViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Controls/LayoutRequests.h"
#include "Views/Horoscope/Windows/AnalysisWindow.h"
#include "Views/Horoscope/Windows/ChartInfoWindow.h"
#include "Views/Horoscope/Windows/DasaDetailWindow.h"
#include "Views/Horoscope/Windows/DasaEntryChartWindow.h"
#include "Views/Horoscope/Windows/ShadvargaWindow.h"
#include "Views/Horoscope/Windows/VahanaInfoWindow.h"
#include "Views/Horoscope/Windows/ZoomedGridWindow.h"
#include "Views/MainWindow.h"
#include "Views/Shell/LoginWindow.h"
#include "Views/ViewLocator.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace nv::ui {

namespace {

// Reports the first paint of a window once, for the start-up benchmark.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget* window, const char* name)
        : QObject(window)
        , m_name(name) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After the paint has been handed to the platform, not before it.
            QTimer::singleShot(0, [name = m_name] {
                std::printf("NV_STARTUP_SHOWN %s\n", name);
                std::fflush(stdout);
            });
            deleteLater();
        }
        return false;
    }

private:
    const char* m_name;
};

// Reports once the first chart control has painted a chart, which only the server's answer gives it: the
// moment the user sees the horoscope, for the start-up benchmark. Watches the whole application, as the
// control may be built after the window.
class ChartDrawnWatch final : public QObject {
public:
    explicit ChartDrawnWatch(QObject* parent)
        : QObject(parent) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        const auto* chart = qobject_cast<NatalChartControl*>(watched);
        if (!chart || chart->houses().isEmpty())
            return false;
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, [] {
            std::printf("NV_STARTUP_DRAWN main-chart\n");
            std::fflush(stdout);
        });
        deleteLater();
        return false;
    }
};

// Delivers the layout requests that showing a window leaves queued, and those that their handling queues
// for the parents in turn, before the window's first expose: its first paint is then of the layout it
// settles at, not of one the next turns of the event loop redo and paint again whole. Bounded, as a layout
// that never settles must not hold the window back.
void settleLayouts() {
    for (int pass = 0; pass < 16; ++pass)
        if (deliverLayoutRequests() == 0)
            break;
}

} // namespace

App::App(QApplication* application, QObject* parent)
    : QObject(parent)
    , m_application(application)
    , m_windows(std::make_shared<QtWindowService>()) {
    WindowService::setCurrent(m_windows);
    // The small windows view models open; the main window registers its own pages.
    ViewLocator::add<AnalysisViewModel, AnalysisWindow>();
    ViewLocator::add<ChartInfoViewModel, ChartInfoWindow>();
    ViewLocator::add<ShadvargaViewModel, ShadvargaWindow>();
    ViewLocator::add<ZoomedGridViewModel, ZoomedGridWindow>();
    ViewLocator::add<VahanaInfoViewModel, VahanaInfoWindow>();
    ViewLocator::add<DasaDetailViewModel, DasaDetailWindow>();
    ViewLocator::add<DasaEntryChartViewModel, DasaEntryChartWindow>();
}

void App::initialize() {
    // Once for the process: every window and dialog without an icon of its own takes this one.
    QApplication::setWindowIcon(AppBrand::logo());
    const UiPreferences preferences = UiPreferencesStore().load();
    UiThemeManager::apply(m_application, preferences.theme, preferences.fontScale.value_or(1.0));
    LocalizationUi::apply(preferences.language);
    QtOwnTexts::install(m_application);
}

void App::configureServices() {
    CalcEdition::configure();
    AppUpdates::startBackgroundCheck();
    QThread* const uiThread = QThread::currentThread();
    CalcProbe::setIsUiThread([uiThread] { return QThread::currentThread() == uiThread; });
}

void App::startWindows() {
    const std::shared_ptr<AccountClient> client = AccountSession::client();
    if (!client) {
        MainWindow* window = newMainWindow();
        setMainWindow(window);
        announceWhenShown(window, "main-window");
        window->show();
        settleLayouts();
        return;
    }
    LoginWindow* login = startupLogin(client);
    setMainWindow(login);
    announceWhenShown(login, "sign-in-window");
    login->show();

    // The event may come from any thread; the queued connection brings it to this one first.
    const std::weak_ptr<AccountClient> weakClient = client;
    connect(
        client.get(), &AccountClient::signInRequired, this,
        [this, weakClient](const QString& message) {
            if (const auto held = weakClient.lock())
                signInAgain(held, message);
        },
        Qt::QueuedConnection);
    connect(&AccountSession::events(), &AccountSessionEvents::signOutRequested, this, [this, weakClient] {
        if (const auto held = weakClient.lock())
            signOutAsync(held);
    });
}

MainWindow* App::newMainWindow() {
    auto* window = new MainWindow();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setViewModel(new MainWindowViewModel(window));
    // The chart windows have no owner; they end with the main window, and so does the process.
    connect(window, &QObject::destroyed, this, [windows = m_windows] { windows->closeAll(); });
    return window;
}

LoginWindow* App::startupLogin(const std::shared_ptr<AccountClient>& client) {
    auto* login = new LoginWindow(client, true);
    connect(login, &LoginWindow::signedIn, this, [this, login] {
        MainWindow* window = newMainWindow();
        setMainWindow(window);
        window->show();
        settleLayouts();
        // Shown before the sign-in window closes, so the process never has no window in between.
        login->close();
    });
    return login;
}

void App::signInAgain(const std::shared_ptr<AccountClient>& client, const QString& message) {
    if (m_signInDialogOpen)
        return;
    auto* owner = qobject_cast<MainWindow*>(m_mainWindow.data());
    if (!owner || !owner->isVisible())
        return;
    m_signInDialogOpen = true;
    auto* dialog = new LoginWindow(client, false, owner);
    const auto clear = [this] { m_signInDialogOpen = false; };
    connect(dialog, &QDialog::finished, this, clear);
    connect(dialog, &QObject::destroyed, this, clear);
    if (!message.isEmpty())
        dialog->showError(message);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
}

QCoro::Task<void> App::signOutAsync(std::shared_ptr<AccountClient> client) {
    // A second request while the first waits for the server would open a second sign-in window.
    if (m_signingOut)
        co_return;
    m_signingOut = true;
    const QPointer<App> self(this);
    try {
        co_await client->logoutAsync(CancellationToken());
    } catch (const std::exception&) {
        // Best effort: the windows change whatever the server did.
    }
    if (!self)
        co_return;
    m_signingOut = false;
    AccountSession::refreshUser();
    emit AccountSession::events().changed();
    const QPointer<QWidget> previous = m_mainWindow;
    LoginWindow* login = startupLogin(client);
    setMainWindow(login);
    login->show();
    if (previous)
        previous->close();
}

void App::setMainWindow(QWidget* window) {
    m_mainWindow = window;
}

void App::announceWhenShown(QWidget* window, const char* name) {
    if (m_announced || qEnvironmentVariable("NV_STARTUP_MARKER") != QLatin1String("1"))
        return;
    m_announced = true;
    new FirstPaintWatch(window, name);
    new ChartDrawnWatch(this);
}

} // namespace nv::ui
