#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QApplication;

namespace nv {
class AccountClient;
}

namespace nv::ui {

class LoginWindow;
class MainWindow;
class QtWindowService;

/// The application object: applies the stored look and language, configures the calculation client,
/// starts the update check, and decides which window comes first. It owns the window swaps the account
/// causes later: the main window after the start-up sign-in, one modal re-sign-in when the account
/// client asks for it, and a fresh sign-in window after a sign-out.
class App : public QObject {
    Q_OBJECT
public:
    explicit App(QApplication* application, QObject* parent = nullptr);

    /// Reads the UI preferences and applies theme, text size and language.
    void initialize();
    /// Configures the calculation client, starts the update check and gives the probe its UI-thread
    /// test. Throws std::invalid_argument (a message for the user) for a refused server address.
    void configureServices();
    /// Shows the first window: the main window in API-key mode, the sign-in window in account mode.
    void startWindows();

    /// A new main window with a new view model (not shown); it is deleted when closed.
    [[nodiscard]] MainWindow* newMainWindow();
    /// A start-up sign-in window that puts a new main window in its place when it signs in.
    [[nodiscard]] LoginWindow* startupLogin(const std::shared_ptr<AccountClient>& client);
    /// A modal sign-in over the main window; dropped while one is open or no main window is shown.
    void signInAgain(const std::shared_ptr<AccountClient>& client, const QString& message);
    /// Logs out (best effort) and puts a fresh start-up sign-in window in place of the main window.
    QCoro::Task<void> signOutAsync(std::shared_ptr<AccountClient> client);

    /// The window whose closing ends the process: the main window, or the start-up sign-in window.
    [[nodiscard]] QWidget* mainWindow() const { return m_mainWindow; }
    [[nodiscard]] bool isSignInDialogOpen() const { return m_signInDialogOpen; }

private:
    void setMainWindow(QWidget* window);
    void announceWhenShown(QWidget* window, const char* name);

    QApplication* m_application;
    std::shared_ptr<QtWindowService> m_windows;
    QPointer<QWidget> m_mainWindow;
    bool m_signInDialogOpen = false;
    bool m_signingOut = false;
    bool m_announced = false;
};

} // namespace nv::ui
