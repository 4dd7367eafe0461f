/*
 * Gives bindings the main window's state as Qt properties whose getters are largely derived:
 * module flags from the active module, text size and theme facts from the theme manager, sign-in
 * from the account session. Properties with a common source share one notify signal, so a single
 * emit refreshes the group. The module, size and theme commands lead to the same public methods
 * that code may call directly, and two replaceable callbacks supply the context and the summary
 * text for the status lines.
 */
#pragma once

#include "Models/Messages/AppModule.h"
#include "Services/Status/StatusBarContext.h"
#include "ViewModels/ViewModelBase.h"

#include <QString>

#include <functional>
#include <optional>

namespace nv::ui {

class Command;

/// The main window's state: the active module, the text size in five steps, the theme, the two status
/// lines and the signed-in account. One per main window.
class MainWindowViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(int activeModule READ activeModuleIndex NOTIFY activeModuleChanged)
    Q_PROPERTY(bool isHoroscopeModule READ isHoroscopeModule NOTIFY moduleFlagsChanged)
    Q_PROPERTY(bool isMarriageModule READ isMarriageModule NOTIFY moduleFlagsChanged)
    Q_PROPERTY(bool isLithaModule READ isLithaModule NOTIFY moduleFlagsChanged)
    Q_PROPERTY(bool isVastuModule READ isVastuModule NOTIFY moduleFlagsChanged)
    Q_PROPERTY(bool isSoundYoniModule READ isSoundYoniModule NOTIFY moduleFlagsChanged)
    Q_PROPERTY(QString statusBarMessage READ statusBarMessage WRITE setStatusBarMessage NOTIFY
                   statusBarMessageChanged)
    Q_PROPERTY(QString runtimeConfigurationSummary READ runtimeConfigurationSummary WRITE
                   setRuntimeConfigurationSummary NOTIFY runtimeConfigurationSummaryChanged)
    Q_PROPERTY(QString textSizeLabel READ textSizeLabel NOTIFY displayChanged)
    Q_PROPERTY(bool canDecreaseTextSize READ canDecreaseTextSize NOTIFY displayChanged)
    Q_PROPERTY(bool canIncreaseTextSize READ canIncreaseTextSize NOTIFY displayChanged)
    Q_PROPERTY(bool isDayTheme READ isDayTheme NOTIFY displayChanged)
    Q_PROPERTY(bool isNightTheme READ isNightTheme NOTIFY displayChanged)
    Q_PROPERTY(bool isParchmentTheme READ isParchmentTheme NOTIFY displayChanged)
    Q_PROPERTY(bool isHighContrastTheme READ isHighContrastTheme NOTIFY displayChanged)
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY accountChanged)
    Q_PROPERTY(QString signOutLabel READ signOutLabel NOTIFY accountChanged)

public:
    using ContextProvider = std::function<std::optional<StatusBarContext>()>;
    /// The settings summary of the second status line for a context.
    using SummarySource = std::function<QString(const StatusBarContext&)>;

    // An index is cast straight to LayoutFontScale, so the steps are that enum's values 0 to 4;
    // the count and the enum must change together.
    static constexpr int textSizeStepCount = 5;
    [[nodiscard]] static double textSizeScale(int index);
    // The scale as a whole percentage: 1.0 would read 100%. An index outside 0 to 4 throws, as it
    // goes through textSizeScale.
    [[nodiscard]] static QString textSizeLabelOf(int index);

    explicit MainWindowViewModel(QObject* parent = nullptr);

    [[nodiscard]] AppModule activeModule() const { return m_activeModule; }
    [[nodiscard]] int activeModuleIndex() const { return static_cast<int>(m_activeModule); }
    // Emits no signal and sends no message when the module is unchanged; otherwise it also
    // rebuilds the tab line and the summary.
    void setActiveModule(AppModule module);
    void trySelectModule(AppModule module) { setActiveModule(module); }
    [[nodiscard]] bool isHoroscopeModule() const { return m_activeModule == AppModule::Horoscope; }
    [[nodiscard]] bool isMarriageModule() const { return m_activeModule == AppModule::Marriage; }
    [[nodiscard]] bool isLithaModule() const { return m_activeModule == AppModule::Litha; }
    [[nodiscard]] bool isVastuModule() const { return m_activeModule == AppModule::Vastu; }
    [[nodiscard]] bool isSoundYoniModule() const { return m_activeModule == AppModule::SoundYoni; }

    [[nodiscard]] QString statusBarMessage() const { return m_statusBarMessage; }
    void setStatusBarMessage(const QString& text);
    [[nodiscard]] QString runtimeConfigurationSummary() const { return m_runtimeSummary; }
    void setRuntimeConfigurationSummary(const QString& text);

    /// The step whose scale is nearest the theme manager's text scale (the lower one on a tie).
    [[nodiscard]] int textSizeIndex() const;
    [[nodiscard]] QString textSizeLabel() const { return textSizeLabelOf(textSizeIndex()); }
    [[nodiscard]] bool canDecreaseTextSize() const { return textSizeIndex() > 0; }
    // With five steps the last index is 4, where this turns false; index 3 still allows one step.
    [[nodiscard]] bool canIncreaseTextSize() const { return textSizeIndex() < textSizeStepCount - 1; }
    /// Re-applies the current theme at the step's scale and stores it; an index outside 0..4 does nothing.
    void setTextSize(int index);
    /// Applies a theme of the table and stores it; an unknown id does nothing.
    void selectTheme(const QString& id);
    // The four theme tests compare the current theme's id with a fixed one, so at most one holds,
    // and none does under another id.
    [[nodiscard]] bool isDayTheme() const;
    [[nodiscard]] bool isNightTheme() const;
    [[nodiscard]] bool isParchmentTheme() const;
    [[nodiscard]] bool isHighContrastTheme() const;

    [[nodiscard]] bool isSignedIn() const;
    // The translated sign-out text followed by the user's email in parentheses; with nobody signed
    // in the parentheses are empty.
    [[nodiscard]] QString signOutLabel() const;

    Command* selectModuleCommand() const { return m_selectModule; }
    Command* decreaseTextSizeCommand() const { return m_decreaseTextSize; }
    Command* increaseTextSizeCommand() const { return m_increaseTextSize; }
    Command* selectThemeCommand() const { return m_selectTheme; }
    Command* signOutCommand() const { return m_signOut; }

    // Only stores the callback: both lines keep their text until onTabContextChanged or
    // refreshStatusSummary next runs. The callback may return no context.
    void setStatusContextProvider(ContextProvider provider) { m_contextProvider = std::move(provider); }
    // Replaces the default source, which reads the stored settings; an empty function makes the
    // summary blank at the next refresh.
    void setSummarySource(SummarySource source) { m_summarySource = std::move(source); }

    /// Rebuilds the tab line from the current context and shows it, then the summary.
    void onTabContextChanged();
    void refreshStatusSummary();
    [[nodiscard]] StatusBarContext currentContext() const;

signals:
    void activeModuleChanged();
    void moduleFlagsChanged();
    void statusBarMessageChanged();
    void runtimeConfigurationSummaryChanged();
    void displayChanged();
    // Emitted through a queued connection, so it follows the account change with a delay, once
    // this object's thread runs its event loop.
    void accountChanged();

private:
    void raiseDisplayNotices() { emit displayChanged(); }
    void reportPreferenceError(const std::optional<QString>& error);
    void onLanguageChanged();

    AppModule m_activeModule = AppModule::Horoscope;
    QString m_statusBarMessage;
    QString m_runtimeSummary;
    // Unset until the first tab line is built; compared with the message on show to decide whether
    // a language change may replace it.
    std::optional<QString> m_lastTabLine;
    ContextProvider m_contextProvider;
    SummarySource m_summarySource;
    Command* m_selectModule = nullptr;
    Command* m_decreaseTextSize = nullptr;
    Command* m_increaseTextSize = nullptr;
    Command* m_selectTheme = nullptr;
    Command* m_signOut = nullptr;
};

} // namespace nv::ui
