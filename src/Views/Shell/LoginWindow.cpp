/*
 * Builds a fixed-width sign-in dialog and ties its widgets to a LoginViewModel, which holds the
 * state and the commands. The constructor creates the view model, then the widgets, then the
 * bindings, and each step needs the one before. The first showing runs the resume command; from
 * then on the view model's properties decide whether the status, error, form and retry parts are
 * visible. Its signals come back to the window as signedIn or as a close.
 */
#include "Views/Shell/LoginWindow.h"

#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Shell/LoginViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/ThemeBind.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

constexpr int windowWidth = 400;
constexpr int margin = 20;
constexpr int spacing = 8;

// Makes a hidden label for text of unknown length. Wrapping lets a long message add height, since
// the content around it has a fixed width.
QLabel* wrappingLine(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    // Server and account texts are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setVisible(false);
    return label;
}

} // namespace

LoginWindow::LoginWindow(std::shared_ptr<AccountClient> client, bool startup, QWidget* parent)
    : QDialog(parent) {
    // The window is the view model's parent, so the two are destroyed together and m_viewModel
    // stays valid for the window's whole life.
    m_viewModel = new LoginViewModel(std::move(client), startup, this);
    // Closing the window deletes it, so it has to be created with new, and a pointer a caller
    // keeps to it dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    bindViewModel();
}

// Goes through the view model because the error label's text and visibility are bound one way from
// it; text set on the label directly would be lost at the next change there.
void LoginWindow::showError(const QString& text) {
    m_viewModel->showError(text);
}

void LoginWindow::buildLayout() {
    Bind::windowTitle(this, QStringLiteral("NvString.Account.Title"));
    setWindowIcon(QGuiApplication::windowIcon());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(margin, margin, margin, margin);
    // The window takes its content's height and keeps its width: it cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* content = new QWidget(this);
    // The margins lie outside this widget: 400 less 20 on both sides leaves 360 for the content.
    // The fixed width also gives the wrapping labels a definite line length to compute their
    // height from.
    content->setFixedWidth(windowWidth - 2 * margin);
    outer->addWidget(content);

    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);

    auto* heading = new QLabel(content);
    heading->setObjectName(QStringLiteral("Heading"));
    Bind::text(heading, QStringLiteral("NvString.Account.Title"));
    ThemeBind::text(heading, QStringLiteral("NvFontSizeSectionTitle"), {}, 600);
    stack->addWidget(heading);

    m_statusText = wrappingLine(content, "StatusText");
    stack->addWidget(m_statusText);
    m_errorText = wrappingLine(content, "ErrorText");
    ThemeBind::text(m_errorText, {}, QStringLiteral("NvRoseBrush"));
    stack->addWidget(m_errorText);

    m_form = new QWidget(content);
    m_form->setObjectName(QStringLiteral("Form"));
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(spacing);
    auto* emailLabel = new QLabel(m_form);
    Bind::text(emailLabel, QStringLiteral("NvString.Account.Email"));
    form->addWidget(emailLabel);
    m_emailBox = new QLineEdit(m_form);
    m_emailBox->setObjectName(QStringLiteral("EmailBox"));
    Bind::localized(m_emailBox, "placeholderText", QStringLiteral("NvString.Account.Email"));
    form->addWidget(m_emailBox);
    auto* passwordLabel = new QLabel(m_form);
    Bind::text(passwordLabel, QStringLiteral("NvString.Account.Password"));
    form->addWidget(passwordLabel);
    m_passwordBox = new QLineEdit(m_form);
    m_passwordBox->setObjectName(QStringLiteral("PasswordBox"));
    m_passwordBox->setEchoMode(QLineEdit::Password);
    m_passwordBox->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 9679; }"));
    Bind::localized(m_passwordBox, "placeholderText", QStringLiteral("NvString.Account.Password"));
    form->addWidget(m_passwordBox);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 12, 0, 0);
    buttons->setSpacing(spacing);
    buttons->addStretch(1);
    m_signInButton = new QPushButton(m_form);
    m_signInButton->setObjectName(QStringLiteral("SignInButton"));
    m_signInButton->setMinimumWidth(110);
    // Enter in either text box presses this button. Push buttons in a dialog are auto-default
    // unless told otherwise, so Cancel and Retry turn that off; a focused Cancel would otherwise
    // take over as the default.
    m_signInButton->setDefault(true);
    Bind::text(m_signInButton, QStringLiteral("NvString.Account.SignIn"));
    buttons->addWidget(m_signInButton);
    m_cancelButton = new QPushButton(m_form);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_cancelButton->setMinimumWidth(96);
    m_cancelButton->setAutoDefault(false);
    Bind::text(m_cancelButton, QStringLiteral("NvString.Action.Cancel"));
    buttons->addWidget(m_cancelButton);
    form->addLayout(buttons);
    stack->addWidget(m_form);

    // A child of content and not of m_form, so it can be shown while the form is hidden.
    m_retryButton = new QPushButton(content);
    m_retryButton->setObjectName(QStringLiteral("RetryButton"));
    m_retryButton->setAutoDefault(false);
    m_retryButton->setVisible(false);
    Bind::text(m_retryButton, QStringLiteral("NvString.Account.Retry"));
    stack->addWidget(m_retryButton, 0, Qt::AlignRight);
}

void LoginWindow::bindViewModel() {
    LoginViewModel* vm = m_viewModel;
    Bind::oneWay(vm, "statusText", m_statusText, "text");
    Bind::oneWay(vm, "isStatusVisible", m_statusText, "visible");
    Bind::oneWay(vm, "errorText", m_errorText, "text");
    Bind::oneWay(vm, "isErrorVisible", m_errorText, "visible");
    Bind::oneWay(vm, "isFormVisible", m_form, "visible");
    Bind::oneWay(vm, "isRetryVisible", m_retryButton, "visible");
    // Typed text has to reach the view model through these two-way bindings, because the sign-in
    // command is bound without handing it the box contents.
    Bind::twoWay(vm, "email", m_emailBox, "text");
    Bind::twoWay(vm, "password", m_passwordBox, "text");
    Bind::command(m_signInButton, vm->signInCommand());
    Bind::command(m_retryButton, vm->resumeCommand());
    Bind::command(m_cancelButton, vm->cancelCommand());
    connect(vm, &LoginViewModel::focusEmailRequested, m_emailBox, [this] { m_emailBox->setFocus(); });
    connect(vm, &LoginViewModel::signedIn, this, &LoginWindow::signedIn);
    // With WA_DeleteOnClose set, this close also destroys the window and the view model that
    // emitted the signal.
    connect(vm, &LoginViewModel::closeRequested, this, &QWidget::close);
}

void LoginWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog gets another show event when it is hidden and shown again; placing it and resuming
    // the sign-in belong to the first one.
    if (m_opened)
        return;
    m_opened = true;
    // QDialog places itself over a parent, so centring on the screen is done just for a window
    // without one. An outer frame of 400 by 300 in an available area of 1920 by 1080 at the origin
    // goes to 760, 390.
    if (!parentWidget()) {
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    // Runs the same command as the Retry button. Starting it here and not in the constructor gives
    // the creator time to connect to signedIn first.
    m_viewModel->resumeCommand()->execute();
}

void LoginWindow::keyPressEvent(QKeyEvent* event) {
    // Escape cancels as the Cancel button does, so a start-up window ends the process the same way.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog's own handling of Escape would reject the dialog without running the cancel
        // command, so the key must not reach the base class.
        m_viewModel->cancelCommand()->execute();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace nv::ui
