/*
 * Drives the shell around the modules: requests arrive as commands, messenger messages or property
 * writes, change the state here and go out again as signals and messages. Module changes pass
 * through setActiveModule, which rebuilds the tab line and then tells other listeners. Text size
 * and theme are not held here but read back from UiThemeManager, so the setters apply first, then
 * store the preference, then raise one shared notice. Both status lines are built from a context
 * that m_contextProvider supplies; the last tab line is remembered so that a language change can
 * tell it from other messages.
 */
#include "ViewModels/MainWindowViewModel.h"

#include "Models/Dashboard/LayoutFontScale.h"
#include "Models/Messages/ActiveModuleChangedMessage.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/FontScaleChangedMessage.h"
#include "Models/Messages/HoroscopeRuntimeSummaryMessage.h"
#include "Models/Messages/NavigateToModuleMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Files/FileKeepAside.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/UiPreferencesStore.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Shell/AccountSession.h"
#include "Services/Status/StatusBarSummaryBuilder.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"

#include <QApplication>

#include <cmath>
#include <stdexcept>

namespace nv::ui {

namespace {

// Null when no application object exists or when it is not a widgets QApplication; setTextSize and
// selectTheme then do nothing.
QApplication* application() {
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

bool currentThemeIs(const char* id) {
    return UiThemeManager::current().id == QLatin1String(id);
}

} // namespace

// Throws for an index outside 0 to 4, so a caller with an unchecked index must test it first, as
// setTextSize does.
double MainWindowViewModel::textSizeScale(int index) {
    if (index < 0 || index >= textSizeStepCount)
        throw std::out_of_range("text size step");
    return fontScaleValue(static_cast<LayoutFontScale>(index));
}

QString MainWindowViewModel::textSizeLabelOf(int index) {
    // Half-way cases go to the even neighbour; none of the steps has one, but the rule is kept.
    return QString::number(static_cast<long long>(std::nearbyint(textSizeScale(index) * 100.0))) +
           QLatin1Char('%');
}

MainWindowViewModel::MainWindowViewModel(QObject* parent)
    : ViewModelBase(parent) {
    // The chart session must hear chart requests before any view sends one.
    HoroscopeChartSession::instance();
    // Loaded afresh on each build, so a summary message always shows the settings just saved.
    m_summarySource = [](const StatusBarContext& context) {
        return StatusBarSummaryBuilder::buildSummary(HoroscopeSettingsStore().load(), context);
    };
    // Written straight to the member: nothing can be connected yet to a view model still under
    // construction, so no notice is needed.
    m_statusBarMessage = LocalizationService::getString(QStringLiteral("NvString.Status.Ready"));

    auto& messenger = Messenger::instance();
    messenger.subscribe<UpdateStatusBarMessage>(
        this, [this](const UpdateStatusBarMessage& m) { setStatusBarMessage(m.value); });
    messenger.subscribe<HoroscopeRuntimeSummaryMessage>(
        this, [this](const HoroscopeRuntimeSummaryMessage&) { refreshStatusSummary(); });
    // The tab line names the chart on show.
    messenger.subscribe<ChartCalculatedMessage>(
        this, [this](const ChartCalculatedMessage&) { onTabContextChanged(); });
    messenger.subscribe<NavigateToModuleMessage>(
        this, [this](const NavigateToModuleMessage& m) { trySelectModule(m.module); });
    messenger.subscribe<FontScaleChangedMessage>(
        this, [this](const FontScaleChangedMessage&) { raiseDisplayNotices(); });

    connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, this,
            &MainWindowViewModel::raiseDisplayNotices);
    // A per-user file that could not be read was kept aside; the user hears of it here.
    connect(&FileWarnings::instance(), &FileWarnings::warningRaised, this,
            &MainWindowViewModel::setStatusBarMessage);
    // The account may change on another thread; the notices are raised on this one.
    connect(
        &AccountSession::events(), &AccountSessionEvents::changed, this, [this] { emit accountChanged(); },
        Qt::QueuedConnection);

    m_selectModule = new Command(
        [this](const QVariant& p) {
            // The range is tested before the cast, which by itself would accept a number that
            // names no module. SoundYoni is the upper bound, so a module numbered after it stays
            // out of this command's reach until the bound moves.
            const int module = p.toInt();
            if (module >= 0 && module <= static_cast<int>(AppModule::SoundYoni))
                trySelectModule(static_cast<AppModule>(module));
        },
        {}, this);
    // At the smallest step this asks for -1, and at the largest the next command asks for 5;
    // setTextSize ignores both.
    m_decreaseTextSize = new Command([this](const QVariant&) { setTextSize(textSizeIndex() - 1); }, {}, this);
    m_increaseTextSize = new Command([this](const QVariant&) { setTextSize(textSizeIndex() + 1); }, {}, this);
    m_selectTheme = new Command([this](const QVariant& p) { selectTheme(p.toString()); }, {}, this);
    m_signOut =
        new Command([](const QVariant&) { emit AccountSession::events().signOutRequested(); }, {}, this);

    // No context provider is set yet, so this first summary is built from a default
    // StatusBarContext.
    refreshStatusSummary();
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            &MainWindowViewModel::onLanguageChanged);
}

void MainWindowViewModel::setActiveModule(AppModule module) {
    // A repeated choice ends here, so the status line keeps its message and no
    // ActiveModuleChangedMessage is sent.
    if (module == m_activeModule)
        return;
    emit propertyChanging(QStringLiteral("ActiveModule"));
    // The member changes before the signals below, because their listeners read the module and its
    // flags back through the getters.
    m_activeModule = module;
    emit propertyChanged(QStringLiteral("ActiveModule"));
    emit activeModuleChanged();
    emit moduleFlagsChanged();
    onTabContextChanged();
    // Sent last, after the flags have been announced and both status lines rebuilt for the change.
    Messenger::instance().send(ActiveModuleChangedMessage{module});
}

void MainWindowViewModel::setStatusBarMessage(const QString& text) {
    setField(m_statusBarMessage, text, "StatusBarMessage", &MainWindowViewModel::statusBarMessageChanged);
}

void MainWindowViewModel::setRuntimeConfigurationSummary(const QString& text) {
    setField(m_runtimeSummary, text, "RuntimeConfigurationSummary",
             &MainWindowViewModel::runtimeConfigurationSummaryChanged);
}

int MainWindowViewModel::textSizeIndex() const {
    const double scale = UiThemeManager::fontScale();
    int best = 0;
    for (int i = 1; i < textSizeStepCount; ++i) {
        // The strict comparison keeps the earlier step on equal distances. Since best starts at 0,
        // a scale between or beyond the steps still yields a valid index.
        if (std::abs(textSizeScale(i) - scale) < std::abs(textSizeScale(best) - scale))
            best = i;
    }
    return best;
}

void MainWindowViewModel::setTextSize(int index) {
    QApplication* app = application();
    if (!app || index < 0 || index >= textSizeStepCount)
        return;
    const double scale = textSizeScale(index);
    // Applied before the notices go out, since the label and the two can-flags work from the theme
    // manager's scale and would otherwise be read at the old step.
    UiThemeManager::apply(app, UiThemeManager::current().id, scale);
    Messenger::instance().send(FontScaleChangedMessage{scale});
    reportPreferenceError(UiPreferencesStore().update([scale](UiPreferences& p) { p.fontScale = scale; }));
    raiseDisplayNotices();
}

void MainWindowViewModel::selectTheme(const QString& id) {
    QApplication* app = application();
    if (!app)
        return;
    const UiThemeDefinition* theme = UiThemeManager::find(id);
    if (!theme)
        return;
    const QString themeId = theme->id;
    UiThemeManager::applyTheme(app, theme);
    reportPreferenceError(UiPreferencesStore().update([themeId](UiPreferences& p) { p.theme = themeId; }));
    raiseDisplayNotices();
}

// An empty optional means the store succeeded. The error text replaces the status message but not
// m_lastTabLine, so a language change leaves it standing.
void MainWindowViewModel::reportPreferenceError(const std::optional<QString>& error) {
    // The change itself is already applied; only remembering it failed.
    if (error)
        setStatusBarMessage(LocalizationService::format(QStringLiteral("NvString.Status.Error"), *error));
}

bool MainWindowViewModel::isDayTheme() const {
    return currentThemeIs("nv-light");
}
bool MainWindowViewModel::isNightTheme() const {
    return currentThemeIs("nv-dark");
}
bool MainWindowViewModel::isParchmentTheme() const {
    return currentThemeIs("nv-parchment");
}
bool MainWindowViewModel::isHighContrastTheme() const {
    return currentThemeIs("nv-contrast");
}

bool MainWindowViewModel::isSignedIn() const {
    return AccountSession::user().has_value();
}

QString MainWindowViewModel::signOutLabel() const {
    const auto& user = AccountSession::user();
    return LocalizationService::getString(QStringLiteral("NvString.Account.SignOut")) + QStringLiteral(" (") +
           (user ? user->email : QString()) + QLatin1Char(')');
}

StatusBarContext MainWindowViewModel::currentContext() const {
    // An absent provider and one that returns no context give the same result, a default
    // StatusBarContext, so callers need no check.
    if (m_contextProvider) {
        if (auto context = m_contextProvider())
            return *context;
    }
    return {};
}

void MainWindowViewModel::onTabContextChanged() {
    const QString line = StatusBarSummaryBuilder::buildTabLine(currentContext());
    m_lastTabLine = line;
    setStatusBarMessage(line);
    refreshStatusSummary();
}

void MainWindowViewModel::refreshStatusSummary() {
    setRuntimeConfigurationSummary(m_summarySource ? m_summarySource(currentContext()) : QString());
}

void MainWindowViewModel::onLanguageChanged() {
    // The line is rebuilt only while it is still on show: if an error or another message has
    // replaced it, the texts differ and that message stays. Before the first tab line there is
    // nothing to compare.
    if (m_lastTabLine && m_statusBarMessage == *m_lastTabLine) {
        const QString line = StatusBarSummaryBuilder::buildTabLine(currentContext());
        m_lastTabLine = line;
        setStatusBarMessage(line);
    }
    refreshStatusSummary();
}

} // namespace nv::ui
