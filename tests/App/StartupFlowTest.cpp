/*
 * Runs the program's start-up, sign-in and sign-out flow against a server living in this process.
 * A Rig starts the server and makes account clients; a case hands one to AccountSession, lets App
 * open its windows, and then follows app.mainWindow() as it changes between the sign-in window and
 * the main window. Other cases drive a LoginWindow alone. Answers arrive through the event loop,
 * so results are awaited with the QTRY macros. AccountSession is shared by the whole process, so
 * cleanup() clears it after each case.
 */
#include "NvTest.h"

#include "ViewModels/Horoscope/ZoomedGridViewModel.h"
#include "ViewModels/Kit/WindowService.h"

#include "App/App.h"
#include "Services/Calculation/Account/AccountClient.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "DevServer.h"
#include "PasswordHash.h"
#include "Services/Files/UserDataFolder.h"
#include "Services/Shell/AccountSession.h"
#include "Services/Ui/UiThemeManager.h"
#include "UserStore.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Shell/LoginViewModel.h"
#include "Views/MainWindow.h"
#include "Views/Shell/LoginWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>

using namespace nv;
using namespace nv::ui;
using namespace nv::devserver;

namespace {

// The one account of accountsConfig(); the cases type or set these same values to sign in.
const QString email = QStringLiteral("ann@example.com");
const QString password = QStringLiteral("correct horse");

// Writes a user file holding the single test account and points the server at it. Only a hash made
// from the password is stored, so the tests sign in with the plain constant. The port is left to
// Rig.
ServerConfig accountsConfig() {
    const std::string path = QDir(nv::test::scratchFolder()).filePath("users.tsv").toStdString();
    UserStore users;
    users.put({email.toStdString(), PasswordHash::make(password.toStdString(), 1000), "Ann", false});
    users.save(path);
    ServerConfig config;
    config.usersFile = path;
    config.control = true;
    return config;
}

// A server without a user file, for the case in which start-up goes straight to the main window.
ServerConfig openConfig() {
    ServerConfig config;
    config.open = true;
    return config;
}

// The stand-in server in this process and an account client with its own account file.
struct Rig {
    std::unique_ptr<DevServer> server;
    QUrl base;
    QString accountFile;

    // Port 0 lets the system pick a free one, so runs side by side do not collide. The port in the
    // base address is the one start() returns, so the server has to be started before the address
    // is built.
    explicit Rig(ServerConfig config) {
        config.port = 0;
        server = std::make_unique<DevServer>(config);
        base = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server->start()));
        accountFile = QDir(nv::test::scratchFolder()).filePath("account.json");
    }

    // Each call makes a separate client, but all of them use the same account file. A sign-in
    // stored through one client is therefore found by the next, just as after a restart of the
    // program.
    std::shared_ptr<AccountClient> newClient() const {
        auto http = std::make_shared<HttpClient>(base, std::make_shared<QtHttpTransport>(),
                                                 AccountClient::DefaultTimeLimit);
        return std::make_shared<AccountClient>(http, std::make_shared<AccountTokenStore>(accountFile));
    }
};

// Collects the visible top-level windows of one class. Closed windows can stay in
// topLevelWidgets() until they are deleted, so hidden ones are left out; with QWidget as the class
// it finds whatever is still open.
template <class W> QList<W*> visibleWindows() {
    QList<W*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<W*>(widget); window && window->isVisible())
            found << window;
    }
    return found;
}

// Looks a widget up by type and object name, and gives null when none matches. The names are those
// set in the sign-in window, so renaming a widget there means changing the tests too.
template <class W> W* child(QWidget* window, const char* name) {
    return window->findChild<W*>(QLatin1String(name));
}

// Records whether the form was ever shown to the user.
struct FormWatch {
    bool shown = false;
    explicit FormWatch(LoginWindow* login) {
        // The flag stays set once the form has been visible, so a form that appears and vanishes
        // between two checks is still noticed. The lambda writes through this object, which must
        // therefore outlive the signals of the window.
        QObject::connect(login->viewModel(), &LoginViewModel::formVisibleChanged, login,
                         [this, login] { shown = shown || login->viewModel()->isFormVisible(); });
    }
};

// Where each visible widget of a window is, in the window's coordinates.
QHash<QWidget*, QRect> placesIn(QWidget* window) {
    // Positions are mapped to the window rather than taken from the parent, so a container that
    // moves also shows up as a move of the widgets inside it.
    QHash<QWidget*, QRect> found;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisible())
            found.insert(widget, QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
    return found;
}

// The places in the main window the first time it paints.
class FirstPaintPlaces final : public QObject {
public:
    QHash<QWidget*, QRect> places;

    // The filter sits on the application because the main window does not exist yet when this
    // object is made.
    FirstPaintPlaces() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An application filter sees the events of all objects in this thread, so it picks out the
        // paint of the main window itself. It runs before the window handles the event, so the
        // places are those about to be painted.
        if (auto* window = qobject_cast<MainWindow*>(watched); window && event->type() == QEvent::Paint) {
            // Removed at the first hit, so later paints cannot overwrite the recorded places.
            qApp->removeEventFilter(this);
            places = placesIn(window);
        }
        // False passes the event on, so watching does not stop the painting.
        return false;
    }
};

// Signs in through the view model instead of the widgets. The command only starts the request, so
// callers wait for signedIn or for the main window afterwards.
void signIn(LoginWindow& login) {
    login.viewModel()->setEmail(email);
    login.viewModel()->setPassword(password);
    login.viewModel()->signInCommand()->execute();
}

} // namespace

class StartupFlowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UiThemeManager::apply(qApp, std::nullopt, 1.0); }

    void cleanup() {
        // Closing comes first, while the session is still in place.
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        // A window that deletes itself on close does so by a posted event. Sending these events
        // now destroys such windows before the next case counts what is open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccountSession::setClient(nullptr);
        AccountSession::setUser(std::nullopt);
    }

    // Without an account client there is nothing to ask a server, so the main window must be there
    // as soon as startWindows() returns; no check here waits.
    void apiKeyModeOpensTheMainWindowAtOnce() {
        AccountSession::setClient(nullptr);
        App app(qApp);
        app.startWindows();
        QVERIFY(qobject_cast<MainWindow*>(app.mainWindow()));
        QVERIFY(app.mainWindow()->isVisible());
        QVERIFY(visibleWindows<LoginWindow>().isEmpty());
        QVERIFY(!AccountSession::user());
    }

    // The first paint shows the layout the window settles at: no layout still queued then moves a widget
    // and paints the window again whole.
    void theMainWindowIsFirstPaintedAtItsSettledLayout() {
        AccountSession::setClient(nullptr);
        // Must be made before startWindows(), or the first paint could pass unseen.
        FirstPaintPlaces first;
        App app(qApp);
        app.startWindows();
        QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
        QTRY_VERIFY(!first.places.isEmpty());
        // Handling one layout request can queue another for a parent or child, so the queue is
        // worked through repeatedly; a pass with nothing queued does nothing.
        for (int pass = 0; pass < 16; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QHash<QWidget*, QRect> settled = placesIn(app.mainWindow());
        QStringList moved;
        // A widget that was not visible at the first paint has no recorded place. value() then
        // gives an empty rectangle, so a widget that turned up later with a real size counts as
        // moved.
        for (auto it = settled.cbegin(); it != settled.cend(); ++it)
            if (first.places.value(it.key()) != it.value())
                moved << QStringLiteral("%1 %2").arg(QString::fromLatin1(it.key()->metaObject()->className()),
                                                     it.key()->objectName());
        moved.sort();
        // The message gives the full count but at most six names: with nine moved widgets it says
        // 9 and lists the first six in sorted order.
        QVERIFY2(moved.isEmpty(), qPrintable(QStringLiteral("%1 moved after the first paint: %2")
                                                 .arg(moved.size())
                                                 .arg(moved.mid(0, 6).join(QLatin1String(", ")))));
    }

    void chartWindowsCloseWithTheMainWindow() {
        AccountSession::setClient(nullptr);
        App app(qApp);
        app.startWindows();
        nv::ui::WindowService::current().open(
            std::make_unique<nv::ui::ZoomedGridViewModel>(QList<nv::TathKalaGridRowDto>{}));
        QPointer<QWidget> chartWindow;
        // Windows made by the window service carry their model in dataContext, which tells the
        // chart window from the main window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->property("dataContext").value<QObject*>())
                chartWindow = w;
        QVERIFY(chartWindow);
        app.mainWindow()->close();
        // The pointer turns null only on destruction, so a window that was merely hidden would
        // fail here.
        QTRY_VERIFY(!chartWindow);
    }

    void startupFinishesWithoutTheForm_data() {
        QTest::addColumn<bool>("openServer");
        QTest::newRow("open server goes straight to the main window") << true;
        QTest::newRow("stored sign-in resumes") << false;
    }
    void startupFinishesWithoutTheForm() {
        QFETCH(bool, openServer);
        Rig rig(openServer ? openConfig() : accountsConfig());
        // Signs in once with a window of its own, which leaves the sign-in in the rig's account
        // file. The block ends before App starts, so that window is gone and cannot be taken for
        // the one App opens.
        if (!openServer) {
            LoginWindow once(rig.newClient(), true);
            QSignalSpy signedIn(&once, &LoginWindow::signedIn);
            signIn(once);
            QTRY_COMPARE(signedIn.count(), 1);
        }
        // A new client shares only the account file with the earlier one, so what it resumes must
        // come from that file.
        AccountSession::setClient(rig.newClient());
        App app(qApp);
        app.startWindows();
        auto* login = qobject_cast<LoginWindow*>(app.mainWindow());
        QVERIFY(login);
        // Attached before the first wait, so a form that shows while the event loop runs is
        // caught.
        FormWatch form(login);
        QTRY_VERIFY(qobject_cast<MainWindow*>(app.mainWindow()));
        QVERIFY(app.mainWindow()->isVisible());
        QVERIFY(!form.shown);
        // The sign-in window may go a little after the main window appears, hence a wait of its
        // own.
        QTRY_VERIFY(visibleWindows<LoginWindow>().isEmpty());
        if (!openServer) {
            QVERIFY(AccountSession::user());
            QCOMPARE(AccountSession::user()->email, email);
        }
    }

    void unreachableServerOffersRetryAndNoForm_data() {
        QTest::addColumn<bool>("serverDown");
        QTest::newRow("nothing listens") << true;
        QTest::newRow("answer is not JSON") << false;
    }
    void unreachableServerOffersRetryAndNoForm() {
        QFETCH(bool, serverDown);
        Rig rig(accountsConfig());
        if (serverDown) {
            // The client is built from the saved address, so it calls a port on which this server
            // no longer listens.
            rig.server->stop();
        } else {
            // Status 200 with an HTML body: the request itself succeeds, and the failure only
            // arises when the answer is read.
            InjectedFailure html;
            html.status = 200;
            html.body = InjectedFailure::Body::Html;
            rig.server->injector().set("/api/v1/info", html);
        }
        LoginWindow login(rig.newClient(), true);
        login.show();
        auto* error = child<QLabel>(&login, "ErrorText");
        QTRY_VERIFY(error->isVisible());
        QVERIFY2(error->text().startsWith(QStringLiteral("Cannot reach the Nerivale Cloud server (")),
                 qPrintable(error->text()));
        QVERIFY(error->text().endsWith(QStringLiteral(").")));
        // The comparison text is the same sentence with empty parentheses, so a longer text means
        // that a reason stands between them.
        QVERIFY(error->text().size() > QStringLiteral("Cannot reach the Nerivale Cloud server ().").size());
        QVERIFY(child<QPushButton>(&login, "RetryButton")->isVisible());
        QVERIFY(!child<QWidget>(&login, "Form")->isVisible());
        QVERIFY(!child<QLabel>(&login, "StatusText")->isVisible());

        // Retry once the server answers properly shows the form.
        if (!serverDown) {
            // Removes the injected answer, so the retry reaches the real one. The stopped server
            // has nothing to retry against, which is why only the other row goes on.
            rig.server->injector().clearAll();
            QTest::mouseClick(child<QPushButton>(&login, "RetryButton"), Qt::LeftButton);
            QTRY_VERIFY(child<QWidget>(&login, "Form")->isVisible());
            QVERIFY(!error->isVisible());
            QVERIFY(!child<QPushButton>(&login, "RetryButton")->isVisible());
        }
    }

    void wrongPasswordClearsThePasswordAndKeepsTheEmail() {
        Rig rig(accountsConfig());
        LoginWindow login(rig.newClient(), true);
        QSignalSpy signedIn(&login, &LoginWindow::signedIn);
        login.show();
        auto* form = child<QWidget>(&login, "Form");
        QTRY_VERIFY(form->isVisible());
        auto* emailBox = child<QLineEdit>(&login, "EmailBox");
        auto* passwordBox = child<QLineEdit>(&login, "PasswordBox");
        QCOMPARE(passwordBox->echoMode(), QLineEdit::Password);
        // The leading blanks are typed on purpose. The box must still show them after the failure,
        // and the later sign-in must succeed in spite of them.
        QTest::keyClicks(emailBox, QStringLiteral("  ") + email);
        QTest::keyClicks(passwordBox, QStringLiteral("wrong"));
        // Enter presses the default button.
        QTest::keyClick(passwordBox, Qt::Key_Return);
        auto* button = child<QPushButton>(&login, "SignInButton");
        // Checked before the event loop runs again: the button goes off as soon as the request
        // starts, which keeps a second click from sending another.
        QVERIFY(!button->isEnabled());
        auto* error = child<QLabel>(&login, "ErrorText");
        QTRY_VERIFY(error->isVisible());
        QVERIFY(!error->text().isEmpty());
        QCOMPARE(passwordBox->text(), QString());
        QCOMPARE(emailBox->text(), QStringLiteral("  ") + email);
        QVERIFY(button->isEnabled());
        QCOMPARE(signedIn.count(), 0);

        // Only the password is typed again, since the failure emptied its box and left the email
        // alone.
        QTest::keyClicks(passwordBox, password);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(signedIn.count(), 1);
    }

    void unreadableSignInAnswerShowsItsReasonAndClearsThePassword() {
        Rig rig(accountsConfig());
        LoginWindow login(rig.newClient(), true);
        QSignalSpy signedIn(&login, &LoginWindow::signedIn);
        login.show();
        QTRY_VERIFY(child<QWidget>(&login, "Form")->isVisible());
        InjectedFailure html;
        html.status = 200;
        html.body = InjectedFailure::Body::Html;
        // Set only after the form is visible and only for the sign-in path, so the start-up
        // question before it gets its normal answer.
        rig.server->injector().set("/api/v1/auth/login", html);
        auto* passwordBox = child<QLineEdit>(&login, "PasswordBox");
        QTest::keyClicks(child<QLineEdit>(&login, "EmailBox"), email);
        QTest::keyClicks(passwordBox, password);
        QTest::mouseClick(child<QPushButton>(&login, "SignInButton"), Qt::LeftButton);
        auto* error = child<QLabel>(&login, "ErrorText");
        QTRY_VERIFY(error->isVisible());
        // This wording differs from the start-up message, which names the "Nerivale Cloud server";
        // the two texts are checked separately.
        QVERIFY2(error->text().startsWith(QStringLiteral("Cannot reach the Nerivale server (")),
                 qPrintable(error->text()));
        QCOMPARE(passwordBox->text(), QString());
        QVERIFY(child<QPushButton>(&login, "SignInButton")->isEnabled());
        QCOMPARE(signedIn.count(), 0);
        rig.server->injector().clearAll();
    }

    void signInWindowLayout() {
        Rig rig(accountsConfig());
        LoginWindow login(rig.newClient(), true);
        login.show();
        QTRY_VERIFY(child<QWidget>(&login, "Form")->isVisible());
        QCOMPARE(login.width(), 400);
        // Equal smallest and largest sizes mean the user cannot resize the window.
        QCOMPARE(login.minimumSize(), login.maximumSize());
        QCOMPARE(login.windowTitle(), QStringLiteral("Sign in to Nerivale"));
        auto* passwordBox = child<QLineEdit>(&login, "PasswordBox");
        // The style answers with the code point of the masking character. The box is passed along
        // so that a style sheet applying to it is taken into account.
        QCOMPARE(passwordBox->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, passwordBox),
                 0x25CF);
        QCOMPARE(passwordBox->placeholderText(), QStringLiteral("Password"));
        QVERIFY(child<QPushButton>(&login, "SignInButton")->isDefault());
        // A picture is saved only when the variable names a folder; ordinary runs write nothing.
        if (const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR"); !folder.isEmpty())
            login.grab().save(QDir(folder).filePath("sign-in-window.png"));
    }

    void escapeCancelsTheStartupWindowAndEndsTheProcess() {
        Rig rig(accountsConfig());
        AccountSession::setClient(rig.newClient());
        App app(qApp);
        app.startWindows();
        auto* login = qobject_cast<LoginWindow*>(app.mainWindow());
        QTRY_VERIFY(child<QWidget>(login, "Form")->isVisible());
        // The window is destroyed during the case, so it is followed through a pointer that turns
        // null.
        const QPointer<LoginWindow> watched(login);
        // The key goes to the email box, where the user would be typing, so the box has to let
        // Escape through to the window.
        QTest::keyClick(child<QLineEdit>(login, "EmailBox"), Qt::Key_Escape);
        // Closed, not just hidden, and nothing else is open: the last window is gone and the process ends.
        QTRY_VERIFY(!watched);
        QVERIFY(visibleWindows<QWidget>().isEmpty());
    }

    void signInRequiredTwiceOpensOneModalWindow() {
        Rig rig(accountsConfig());
        const auto client = rig.newClient();
        AccountSession::setClient(client);
        App app(qApp);
        app.startWindows();
        // While the start-up window is the main window, the request is ignored.
        emit client->signInRequired(QStringLiteral("early"));
        // The count would be 1 right after the signal in any case. The short wait gives a window
        // opened through the event loop time to appear.
        QTest::qWait(50);
        QCOMPARE(visibleWindows<LoginWindow>().size(), 1);

        auto* login = qobject_cast<LoginWindow*>(app.mainWindow());
        QTRY_VERIFY(child<QWidget>(login, "Form")->isVisible());
        signIn(*login);
        QTRY_VERIFY(qobject_cast<MainWindow*>(app.mainWindow()));
        QTRY_VERIFY(visibleWindows<LoginWindow>().isEmpty());

        // The stored sign-in no longer renews, so the re-sign-in stays at its form.
        InjectedFailure refused;
        refused.status = 401;
        rig.server->injector().set("/api/v1/auth/refresh", refused);
        // Both requests come before the event loop runs, so the second one arrives before the
        // first window has dealt with any answer.
        emit client->signInRequired(QStringLiteral("Please sign in."));
        emit client->signInRequired(QStringLiteral("Please sign in."));
        QTRY_COMPARE(visibleWindows<LoginWindow>().size(), 1);
        // Leaves time for a second window to show up before counting again.
        QTest::qWait(50);
        const QList<LoginWindow*> open = visibleWindows<LoginWindow>();
        QCOMPARE(open.size(), 1);
        // As a modal child of the main window, the dialog blocks it without replacing it;
        // app.mainWindow() stays the same.
        QCOMPARE(open.first()->parentWidget(), app.mainWindow());
        QVERIFY(open.first()->isModal());
        QVERIFY(app.isSignInDialogOpen());
        // The reason stays in view above the form.
        QTRY_VERIFY(child<QWidget>(open.first(), "Form")->isVisible());
        QVERIFY(child<QLabel>(open.first(), "ErrorText")->isVisible());

        // Its cancel leaves the main window; a later request may open a new one.
        open.first()->close();
        QTRY_VERIFY(!app.isSignInDialogOpen());
        QVERIFY(app.mainWindow()->isVisible());
    }

    void signOutShowsTheSignInWindowBeforeTheMainWindowCloses() {
        Rig rig(accountsConfig());
        const auto client = rig.newClient();
        AccountSession::setClient(client);
        App app(qApp);
        app.startWindows();
        auto* login = qobject_cast<LoginWindow*>(app.mainWindow());
        QTRY_VERIFY(child<QWidget>(login, "Form")->isVisible());
        signIn(*login);
        QTRY_VERIFY(qobject_cast<MainWindow*>(app.mainWindow()));
        QVERIFY(AccountSession::user());

        const QString windowState = UserDataFolder::filePath(QStringLiteral("window-state.json"));
        const QString preferences = UserDataFolder::filePath(QStringLiteral("ui-preferences.json"));
        // Both files are removed first, so finding them afterwards proves that this sign-out wrote
        // them.
        QFile::remove(windowState);
        QFile::remove(preferences);

        // app.mainWindow() will name the new sign-in window later, so the old window is kept here
        // by itself.
        QPointer<QWidget> main = app.mainWindow();
        bool signInShownAtClose = false;
        bool closed = false;
        // A class local to a function cannot carry Q_OBJECT. None is needed, because overriding
        // eventFilter() takes no signals or slots of its own.
        struct CloseWatch : QObject {
            std::function<void()> onClose;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Close)
                    onClose();
                return false;
            }
        } watch;
        // Runs before the window handles its close, so it sees which windows are open at that
        // moment. The order matters because Qt by default ends the program when its last visible
        // window closes.
        watch.onClose = [&] {
            closed = true;
            signInShownAtClose = visibleWindows<LoginWindow>().size() == 1;
        };
        main->installEventFilter(&watch);

        // Asked twice before the server has answered: still one sign-in window.
        emit AccountSession::events().signOutRequested();
        emit AccountSession::events().signOutRequested();
        QTRY_VERIFY(closed);
        QVERIFY(signInShownAtClose);
        // The old main window must be destroyed and not only hidden, otherwise a second one would
        // pile up at the next sign-in.
        QTRY_VERIFY(!main);
        QVERIFY(QFile::exists(windowState));
        QVERIFY(QFile::exists(preferences));
        QVERIFY(!AccountSession::user());
        QVERIFY(qobject_cast<LoginWindow*>(app.mainWindow()));
        QCOMPARE(visibleWindows<LoginWindow>().size(), 1);
        // The stored sign-in is gone: the fresh window ends at the form.
        QTRY_VERIFY(child<QWidget>(app.mainWindow(), "Form")->isVisible());
    }
};

NV_TEST_CLASS(StartupFlowTest)
#include "StartupFlowTest.moc"
