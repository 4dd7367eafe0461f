#pragma once

// The settings window as the user meets it: opened offscreen over a settings folder of its own, with
// file pickers that answer what the test says.

#include "NvTest.h"
#include "SettingsFolder.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/HoroscopeSettingsViewModel.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/Settings/HoroscopeSettingsWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace nv::test {

class AnsweringFileDialogs : public ui::FileDialogs {
public:
    explicit AnsweringFileDialogs(std::optional<QString> answer)
        : m_answer(std::move(answer)) {}
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&, const QStringList&,
                                    const QString&) override {
        return m_answer;
    }
    std::optional<QString> openFile(QWidget*, const QString&, const QStringList&) override {
        return m_answer;
    }

private:
    std::optional<QString> m_answer;
};

/// The pickers answer `path` (none: the user cancels) until the next call.
inline void pickersAnswer(std::optional<QString> path) {
    ui::FileDialogs::setInstance(std::make_unique<AnsweringFileDialogs>(std::move(path)));
}

template <class T> T* child(const QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

inline QComboBox* comboBox(const QWidget& window, const char* name) {
    return child<QComboBox>(window, name);
}

inline void click(const QWidget& window, const char* button) {
    child<QPushButton>(window, button)->click();
}

/// Types `text` into the stepper `name` and confirms it, as the user does.
inline void typeIntoStepper(const QWidget& window, const char* name, const QString& text) {
    QLineEdit* box = child<ui::NumericStepper>(window, name)->textBox();
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

inline QString footerStatus(const QWidget& window) {
    return child<QLabel>(window, "SettingsTransferStatus")->text();
}

/// English texts and the Night theme, as at the program's first start.
inline void startInEnglishAtNight() {
    LocalizationService::apply(QStringLiteral("en"));
    ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
}

/// Brings the tab holding the control `name` to the front.
inline void showTab(const ui::HoroscopeSettingsWindow& window, const char* name) {
    QWidget* control = child<QWidget>(window, name);
    for (int i = 0; i < window.tabs()->count(); ++i)
        if (window.tabs()->widget(i)->isAncestorOf(control))
            window.tabs()->setCurrentIndex(i);
}

/// A new window, shown (which is its opening) and exposed. Some tabs are made when first opened;
/// `visitEveryTab` opens each once (ending on the first), so that every control can be found.
inline std::unique_ptr<ui::HoroscopeSettingsWindow> openSettingsWindow(bool visitEveryTab = true) {
    auto window = std::make_unique<ui::HoroscopeSettingsWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the settings window was not exposed");
    if (visitEveryTab) {
        for (int i = window->tabs()->count() - 1; i >= 0; --i)
            window->tabs()->setCurrentIndex(i);
    }
    return window;
}

} // namespace nv::test
