#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace nv {
class AccountClient;
}

namespace nv::ui {

class LoginViewModel;

/// The small window that signs in to the cloud account: the first window of an account-mode start,
/// or a modal re-sign-in over the main window. It contacts the server as soon as it opens and shows
/// the form only when neither an open server nor a stored sign-in lets it finish.
class LoginWindow : public QDialog {
    Q_OBJECT
public:
    LoginWindow(std::shared_ptr<AccountClient> client, bool startup, QWidget* parent = nullptr);

    [[nodiscard]] LoginViewModel* viewModel() const { return m_viewModel; }
    /// Shows `text` in the error line.
    void showError(const QString& text);

signals:
    /// Start-up mode: the sign-in is complete.
    void signedIn();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void bindViewModel();

    LoginViewModel* m_viewModel = nullptr;
    bool m_opened = false;
    QLabel* m_statusText = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_form = nullptr;
    QLineEdit* m_emailBox = nullptr;
    QLineEdit* m_passwordBox = nullptr;
    QPushButton* m_signInButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_retryButton = nullptr;
};

} // namespace nv::ui
