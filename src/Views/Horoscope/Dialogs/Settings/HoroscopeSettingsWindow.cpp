/*
 * Builds the settings dialog and runs it from the first show to Cancel or Apply. The constructor
 * makes the view model and then the layout, in which some tab pages are built at once and the
 * others wait in a DeferredPage for their first showEvent. The pages, the footer and the button
 * handlers work on that one view model, and results come back through its status text, which the
 * footer label follows. The theme takes a path of its own: it is applied as soon as it is picked,
 * saved by applyClick and put back by cancelClick. The first show sets the Ayanamsa rows, fills
 * the theme list and then widens the window for the page in front.
 */
#include "Views/Horoscope/Dialogs/Settings/HoroscopeSettingsWindow.h"

#include "Core/Serialization/JsonError.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"
#include "Services/Settings/SettingsFileError.h"
#include "Services/Ui/AppStyleSheet.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/HoroscopeSettingsViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/LeftTabBar.h"
#include "Views/Controls/ScreenFit.h"
#include "Views/Controls/WholeTextWidth.h"
#include "Views/Controls/WrappingLabel.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"
#include "Views/Horoscope/Dialogs/Settings/AyanamsaSettingsTab.h"
#include "Views/Horoscope/Dialogs/Settings/CalculationsSettingsTab.h"
#include "Views/Horoscope/Dialogs/Settings/DisplayChartsSettingsTab.h"
#include "Views/Horoscope/Dialogs/Settings/DivisionalPrintSettingsTab.h"
#include "Views/Horoscope/Dialogs/Settings/LocationTimeSettingsTab.h"
#include "Views/Horoscope/Dialogs/Settings/PrintExportSettingsTab.h"
#include "Views/Horoscope/Dialogs/Settings/ProfileTextSettingsTab.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsLayout.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace nv::ui {

namespace {

// The window's own looks over the application's; the toolkit brushes are the theme's.
const QString windowRules = QStringLiteral(R"(
QWidget#SettingsRoot { background: ${SystemControlBackgroundAltHighBrush}; }
QScrollArea, QWidget#SettingsPageContent { background: transparent; }
QTabWidget#SettingsTabs::pane { border: 0px; border-left: 1px solid ${SystemControlBorderBaseLowBrush}; background: ${SystemControlBackgroundAltHighBrush}; }
QFrame[nvClass~="Section"] { background: ${SystemControlBackgroundAltHighBrush}; border: 1px solid ${SystemControlBorderBaseLowBrush}; border-radius: 4px; }
QLabel[nvClass~="SectionHeader"] { font-weight: 600; font-size: ${NvFontSizeControl}; color: ${SystemControlForegroundAccentBrush}; }
QPushButton[nvClass~="Secondary"] { font-size: ${NvFontSizeDense}; }
QPushButton[nvClass~="Primary"] { background: ${SystemControlHighlightAccentBrush}; color: ${SystemControlHighlightAltBaseHighBrush}; }
QFrame#FooterSeparator { background: ${SystemControlBorderBaseLowBrush}; border: 0px; }
QLabel#SettingsTransferStatus { font-size: ${NvFontSizeDense}; color: ${NvTextMutedBrush}; }
)");

// Looks the text up in the language current at the call. The result does not follow a later
// language change, so it suits dialog titles and status messages made anew each time, while
// lasting labels use Bind or a languageChanged connection.
QString L(const char* key) {
    return LocalizationService::getString(QLatin1String(key));
}

/// A tab page whose content is made the first time it is shown.
class DeferredPage : public QWidget {
public:
    // Only stores the builder; nothing is built here. The margins are zero so that the content
    // later fills the page just as a page built at once would.
    explicit DeferredPage(std::function<QWidget*()> build)
        : m_build(std::move(build)) {
        auto* stack = new QVBoxLayout(this);
        stack->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void showEvent(QShowEvent* event) override {
        if (m_build) {
            // The builder is taken out of m_build before it runs, so a further show event, even
            // one arriving during the build, finds m_build empty and does not add a second copy of
            // the content.
            const auto build = std::exchange(m_build, nullptr);
            QWidget* content = build();
            layout()->addWidget(content);
            // A child added to a page already on its way to the screen would otherwise wait for the
            // event loop to show it.
            content->show();
        }
        QWidget::showEvent(event);
    }

private:
    std::function<QWidget*()> m_build;
};

/// The footer's two button groups side by side, the second at the right; where the window is too narrow
/// for both, the second goes under the first, so no button loses part of its label.
class ButtonRows : public QWidget {
public:
    ButtonRows(QWidget* first, QWidget* second)
        : m_first(first)
        , m_second(second) {
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(12);
        // Adding the groups to the layout also makes this widget their parent, whatever parent
        // they were created with. The stretch between them takes the spare width and so pushes the
        // second group to the right edge.
        m_layout->addWidget(first, 0, Qt::AlignLeft);
        m_layout->addStretch(1);
        m_layout->addWidget(second, 0, Qt::AlignRight);
    }

    // The layout's own minimum while the groups stand side by side is about the sum of both, which
    // would keep the window from ever getting narrow enough to stack them. With groups of at least
    // 300 and 212 pixels this reports 300.
    [[nodiscard]] QSize minimumSizeHint() const override {
        // As narrow as the wider group, since the groups can stack; as high as the way they stand now.
        return {std::max(m_first->minimumSizeHint().width(), m_second->minimumSizeHint().width()),
                QWidget::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Uses the preferred widths, not the minimum ones, so the groups stack before a button
        // gets squeezed. With groups of 400 and 212 and the spacing of 12, they stand side by side
        // from 624 pixels and stack at 623.
        const bool beside =
            width() >= m_first->sizeHint().width() + m_layout->spacing() + m_second->sizeHint().width();
        const auto direction = beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (m_layout->direction() != direction)
            m_layout->setDirection(direction);
    }

private:
    QWidget* m_first;
    QWidget* m_second;
    QBoxLayout* m_layout = nullptr;
};

/// How many pixels more the widest list row or box text of `page` needs than its box has.
int shortfall(const QWidget* page) {
    // Starting from 0 means that boxes with room to spare do not count against the others. If one
    // list lacks 30 pixels and another has 50 too many, the result is 30. Widgets hidden within
    // the page, such as a sign list its method does not use, are left out.
    int most = 0;
    // Every row of a list, not just the chosen one: picking another must not cut it.
    for (const QComboBox* box : page->findChildren<QComboBox*>())
        if (box->isVisibleTo(page))
            most = std::max(most, WholeTextWidth::comboBox(box) - box->width());
    for (const QLineEdit* edit : page->findChildren<QLineEdit*>())
        // A list's own edit field is measured with its list.
        if (edit->isVisibleTo(page) && !qobject_cast<const QComboBox*>(edit->parentWidget()))
            most = std::max(most, WholeTextWidth::lineEdit(edit) - edit->width());
    return most;
}

// Null when the running application object is not a QApplication. The callers test for that before
// they apply a theme.
QApplication* application() {
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace

// The order here is the order of the tabs. A trailing true defers the page to its first showing.
// The Appearance page must be built with the window, because initThemeComboBox uses
// m_themeComboBox without a null test on the first show. The builders take the window as an
// argument since this function is static and has no window to capture.
QList<HoroscopeSettingsWindow::TabPage> HoroscopeSettingsWindow::tabPages() {
    return {
        {"NvString.Settings.Tab.Calculations",
         [](HoroscopeSettingsWindow& w) { return new CalculationsSettingsTab(w.m_viewModel); }},
        {"NvString.Settings.Tab.Ayanamsa",
         [](HoroscopeSettingsWindow& w) { return new AyanamsaSettingsTab(w.m_viewModel); }},
        {"NvString.Settings.Tab.DisplayCharts",
         [](HoroscopeSettingsWindow& w) { return new DisplayChartsSettingsTab(w.m_viewModel); }, true},
        {"NvString.Settings.Tab.LocationTime",
         [](HoroscopeSettingsWindow& w) { return new LocationTimeSettingsTab(w.m_viewModel); }, true},
        {"NvString.Settings.Tab.PrintExport",
         [](HoroscopeSettingsWindow& w) { return new PrintExportSettingsTab(w.m_viewModel); }, true},
        {"NvString.Settings.Tab.ProfileText",
         [](HoroscopeSettingsWindow& w) { return new ProfileTextSettingsTab(w.m_viewModel); }, true},
        {"NvString.Settings.Tab.DivisionalPrint",
         [](HoroscopeSettingsWindow& w) { return new DivisionalPrintSettingsTab(w.m_viewModel); }, true},
        {"NvString.Settings.Tab.Appearance",
         [](HoroscopeSettingsWindow& w) { return w.buildAppearanceTab(); }},
    };
}

HoroscopeSettingsWindow::HoroscopeSettingsWindow(QWidget* parent)
    : QDialog(parent)
    , m_restoreThemeId(UiThemeManager::current().id) {
    setObjectName(QStringLiteral("HoroscopeSettingsWindow"));
    Bind::windowTitle(this, QStringLiteral("NvString.Dialog.HoroscopeSettings.Title"));
    setWindowIcon(QGuiApplication::windowIcon());
    setMinimumSize(760, 560);
    resize(820, 640);
    // Must come before buildLayout, which hands this pointer to the tab pages, binds the status
    // label to it and connects the reset button to it.
    m_viewModel = new HoroscopeSettingsViewModel(HoroscopeSettingsStore{}, this);
    buildLayout();
}

HoroscopeSettingsWindow::~HoroscopeSettingsWindow() = default;

QString HoroscopeSettingsWindow::settingsJsonFileType() {
    // Only the description is translated; the pattern in brackets is the part a file dialog
    // filters by and stays the same in every language.
    return L("NvString.Settings.FileType.HoroscopeSettings") + QStringLiteral(" (*.json)");
}

void HoroscopeSettingsWindow::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* root = new QWidget(this);
    root->setObjectName(QStringLiteral("SettingsRoot"));
    // Makes the widget paint the background that the SettingsRoot rule in windowRules gives it.
    root->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(root);
    // The ${...} names in windowRules stand for values of the theme, so the sheet has to be filled
    // again for each theme, including one picked in this window while it is open.
    ThemeBind::onEveryTheme(
        root, [root] { root->setStyleSheet(AppStyleSheet::fill(windowRules, UiThemeManager::resources())); });

    auto* content = new QVBoxLayout(root);
    content->setContentsMargins(16, 16, 16, 16);
    content->setSpacing(16);
    // Eight headers do not fit across the window in either language; the program's left strip shows
    // them all, whole, in their order.
    m_tabs = new LeftTabWidget(root);
    m_tabs->setObjectName(QStringLiteral("SettingsTabs"));
    StyleClasses::add(m_tabs, QStringLiteral("leftTabs"));
    // The currentChanged connection is made after this loop, so the change of page that the first
    // addTab signals does not ask for a widening.
    for (const TabPage& page : tabPages()) {
        // The deferred lambda keeps its own copy of the build function, because the list from
        // tabPages is a temporary that is gone once the loop ends, long before the user opens the
        // tab.
        QWidget* content = page.builtWhenFirstShown
                               ? new DeferredPage([this, build = page.build] { return build(*this); })
                               : page.build(*this);
        // The tab is added without a text, and relabel fills it in right after. The lambda
        // remembers the index, so tabs must not be inserted, moved or removed later, or a language
        // change would label the wrong ones.
        const int index = m_tabs->addTab(content, QString());
        const QString key = QLatin1String(page.headerKey);
        const auto relabel = [this, index, key] {
            m_tabs->setTabText(index, LocalizationService::getString(key));
        };
        relabel();
        // With m_tabs as the context object, the connection ends when the tab widget is destroyed,
        // so relabel cannot run on a dead one.
        connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, m_tabs, relabel);
    }
    content->addWidget(m_tabs, 1);
    content->addWidget(buildFooter());
    // After the page's layout has settled: the fields' widths are what it gives them.
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [this] { QTimer::singleShot(0, this, &HoroscopeSettingsWindow::widenForPage); });

    // The lookup goes by object name and finds only widgets that exist by now. A page that holds
    // one of these controls therefore cannot be deferred in tabPages, and renaming a control there
    // means renaming it here. A control that is not found stays null, which the connections below
    // and refreshAyanamsaEditorState both allow for.
    m_standardMethodComboBox = findChild<QComboBox*>(QStringLiteral("StandardMethodComboBox"));
    m_standardSignLabel = findChild<QLabel*>(QStringLiteral("StandardSignLabel"));
    m_standardSignComboBox = findChild<QComboBox*>(QStringLiteral("StandardSignComboBox"));
    m_standardCustomOffsetGrid = findChild<QWidget*>(QStringLiteral("StandardCustomOffsetGrid"));
    m_kpMethodComboBox = findChild<QComboBox*>(QStringLiteral("KpMethodComboBox"));
    m_kpSignLabel = findChild<QLabel*>(QStringLiteral("KpSignLabel"));
    m_kpSignComboBox = findChild<QComboBox*>(QStringLiteral("KpSignComboBox"));
    m_kpCustomOffsetGrid = findChild<QWidget*>(QStringLiteral("KpCustomOffsetGrid"));
    if (m_standardMethodComboBox)
        connect(m_standardMethodComboBox, &QComboBox::currentIndexChanged, this,
                &HoroscopeSettingsWindow::refreshStandardAyanamsa);
    if (m_kpMethodComboBox)
        connect(m_kpMethodComboBox, &QComboBox::currentIndexChanged, this,
                &HoroscopeSettingsWindow::refreshKpAyanamsa);
}

// The page is created without a parent; addTab gives it one.
QWidget* HoroscopeSettingsWindow::buildAppearanceTab() {
    auto* page = new QScrollArea;
    page->setObjectName(QStringLiteral("AppearanceSettingsTab"));
    QVBoxLayout* column = SettingsLayout::page(page);
    QGridLayout* grid = SettingsLayout::fieldGrid(
        SettingsLayout::section(column, QStringLiteral("NvString.Settings.Section.Theme")), 180);
    SettingsLayout::label(grid, 0, QStringLiteral("NvString.Settings.Field.Theme"));
    // The list stays empty here. It is filled in initThemeComboBox on the first show, and the
    // connection below may exist before that because m_handleThemeChanges starts out false.
    m_themeComboBox = SettingsLayout::comboBox(grid, 0, "ThemeComboBox");
    connect(m_themeComboBox, &QComboBox::currentIndexChanged, this, &HoroscopeSettingsWindow::themeSelected);
    column->addStretch(1);
    return page;
}

QWidget* HoroscopeSettingsWindow::buildFooter() {
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("SettingsFooter"));
    auto* stack = new QVBoxLayout(footer);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);

    // Where the result of every import, export, reset and apply, and every failure, reaches the user.
    auto* status = new WrappingLabel(QString(), footer);
    status->setObjectName(QStringLiteral("SettingsTransferStatus"));
    // Messages can carry file names and error texts. As plain text, characters such as angle
    // brackets are shown as they are and not taken for markup.
    status->setTextFormat(Qt::PlainText);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label follows the view model's property, so the handlers report by calling
    // setSettingsTransferStatus and do not touch the label.
    Bind::oneWay(m_viewModel, "settingsTransferStatus", status, "text");
    stack->addWidget(status);

    auto* transfer = new QWidget(footer);
    auto* transferRow = new QHBoxLayout(transfer);
    transferRow->setContentsMargins(0, 0, 0, 0);
    transferRow->setSpacing(12);
    // Captures the group widget by value and gives each button the small secondary look. The
    // object name also serves to find the button from outside.
    const auto secondary = [transfer](const char* name) {
        auto* button = new QPushButton(transfer);
        button->setObjectName(QLatin1String(name));
        // A push button inside a QDialog is auto-default unless told otherwise, so Enter could set
        // off an import, an export or a reset.
        button->setAutoDefault(false);
        StyleClasses::add(button, QStringLiteral("Secondary"));
        return button;
    };
    QPushButton* importButton = secondary("ImportButton");
    Bind::text(importButton, QStringLiteral("NvString.Action.Import"));
    QPushButton* exportButton = secondary("ExportButton");
    Bind::text(exportButton, QStringLiteral("NvString.Action.Export"));
    auto* separator = new QFrame(transfer);
    separator->setObjectName(QStringLiteral("FooterSeparator"));
    separator->setFixedWidth(1);
    // Fixed at one pixel across and free to grow downwards, the frame becomes a vertical line as
    // high as the row.
    separator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    QPushButton* resetAll = secondary("ResetAllButton");
    Bind::text(resetAll, QStringLiteral("NvString.Action.ResetAll"));
    transferRow->addWidget(importButton);
    transferRow->addWidget(exportButton);
    // With the row spacing of 12 this is 8 - 12 / 2 = 2 pixels on each side of the line, on top of
    // the spacing the layout adds itself. If the row spacing is changed, the extra changes with
    // it.
    transferRow->addSpacing(8 - transferRow->spacing() / 2);
    transferRow->addWidget(separator);
    transferRow->addSpacing(8 - transferRow->spacing() / 2);
    transferRow->addWidget(resetAll);

    auto* decision = new QWidget(footer);
    auto* decisionRow = new QHBoxLayout(decision);
    decisionRow->setContentsMargins(0, 0, 0, 0);
    decisionRow->setSpacing(12);
    QPushButton* cancel =
        DialogLayout::button(decision, "CancelButton", QStringLiteral("NvString.Action.Cancel"), 100);
    QPushButton* apply =
        DialogLayout::button(decision, "ApplyButton", QStringLiteral("NvString.Action.Apply"), 100);
    StyleClasses::add(apply, QStringLiteral("Primary"));
    decisionRow->addWidget(cancel);
    decisionRow->addWidget(apply);

    // Both groups must be complete before they are handed over, since ButtonRows compares their
    // size hints to choose between one row and two.
    auto* buttons = new ButtonRows(transfer, decision);
    stack->addWidget(buttons);

    connect(importButton, &QPushButton::clicked, this, &HoroscopeSettingsWindow::importClick);
    connect(exportButton, &QPushButton::clicked, this, &HoroscopeSettingsWindow::exportClick);
    // Resetting needs nothing from the window, so the click goes straight to the view model.
    // Import and export pass through the window because they first ask for a path.
    connect(resetAll, &QPushButton::clicked, m_viewModel, &HoroscopeSettingsViewModel::resetAll);
    connect(cancel, &QPushButton::clicked, this, &HoroscopeSettingsWindow::cancelClick);
    connect(apply, &QPushButton::clicked, this, &HoroscopeSettingsWindow::applyClick);
    return footer;
}

void HoroscopeSettingsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window gets a show event each time it is shown again, for instance after being minimised.
    // Running the rest twice would make initThemeComboBox take a theme picked in the meantime as
    // the one to restore, and Cancel could no longer go back to the first.
    if (m_opened)
        return;
    m_opened = true;
    // The method lists signal later changes only, so the sign rows and offset grids are set once
    // here for the methods the window opens with.
    refreshStandardAyanamsa();
    refreshKpAyanamsa();
    initThemeComboBox();
    // Waits for the event loop, since the boxes have their real widths only after the first
    // layout.
    QTimer::singleShot(0, this, &HoroscopeSettingsWindow::widenForPage);
}

void HoroscopeSettingsWindow::widenForPage() {
    QWidget* page = m_tabs->currentWidget();
    // The call comes from a zero timer, so the window may have been closed again before it runs.
    if (!page || !isVisible())
        return;
    const QRect screenArea = screen()->availableGeometry();
    const int widest = ScreenFit::room(screen()).width();
    // A few rounds: a wider window shares its extra room among the page's columns.
    for (int round = 0; round < 4; ++round) {
        // If a page gives a box half of the extra width, a shortfall of 40 takes a window of 820
        // to 860, then 880, 890 and 895. The fourth round is the last, so such a page can end a
        // few pixels short.
        const int more = std::max(shortfall(page), SettingsLayout::besideShortfall(page));
        // Ends as soon as everything fits or the screen allows no more. The window is only ever
        // widened here, so moving to a page with shorter texts does not shrink it.
        if (more <= 0 || width() >= widest)
            return;
        resize(std::min(widest, width() + more), height());
        // Grown to the left where the right edge would leave the screen.
        const int pastRight = frameGeometry().right() - screenArea.right();
        // With a screen ending at 1919 and a frame ending at 1949, a window at x 1130 moves 30
        // pixels left to 1100. The max keeps its left edge on the screen even when there is too
        // little room for that.
        if (pastRight > 0)
            move(std::max(screenArea.left(), x() - pastRight), y());
        // Brings the layout up to date now, so the next round measures the widened boxes and not
        // the old ones.
        layout()->activate();
    }
}

void HoroscopeSettingsWindow::refreshAyanamsaEditorState(const QComboBox* methodBox, QLabel* signLabel,
                                                         QComboBox* signBox, QWidget* offsetGrid) {
    // Without a method list there is nothing to decide by, so the other widgets keep their state.
    // Each of those may itself be null.
    if (!methodBox)
        return;
    const int method = methodBox->currentIndex();
    // The custom method is known by its position in the list, so an entry added before it would
    // shift the 7. Index 6 disables the grid, 7 enables it, and an empty list with index -1
    // disables it too. The grid stays visible in each case, unlike the sign row below.
    if (offsetGrid)
        offsetGrid->setEnabled(method == 7);
    const bool show = HoroscopeSettingsRuntime::showsCustomAyanamsaOffsetSign(method);
    if (signLabel)
        signLabel->setVisible(show);
    if (signBox)
        signBox->setVisible(show);
}

void HoroscopeSettingsWindow::refreshStandardAyanamsa() {
    refreshAyanamsaEditorState(m_standardMethodComboBox, m_standardSignLabel, m_standardSignComboBox,
                               m_standardCustomOffsetGrid);
}

void HoroscopeSettingsWindow::refreshKpAyanamsa() {
    refreshAyanamsaEditorState(m_kpMethodComboBox, m_kpSignLabel, m_kpSignComboBox, m_kpCustomOffsetGrid);
}

void HoroscopeSettingsWindow::initThemeComboBox() {
    // clear, the first addItem and setCurrentIndex each can change the current index and so call
    // themeSelected. With themes A, B and C and C in use, adding A to the empty list selects it,
    // and without this flag A would be applied to the whole program.
    m_handleThemeChanges = false;
    m_themeComboBox->clear();
    const QString current = UiThemeManager::current().id;
    for (const UiThemeDefinition& theme : UiThemeManager::themes()) {
        // The id travels as item data, and themeSelected looks the theme up by it, so the display
        // name can change freely.
        m_themeComboBox->addItem(theme.displayName, theme.id);
        // count() - 1 is the row just added. If no id matches, the first theme stays selected in
        // the list without being applied.
        if (theme.id == current)
            m_themeComboBox->setCurrentIndex(m_themeComboBox->count() - 1);
    }
    SettingsLayout::fitPopupToRows(m_themeComboBox);
    // Taken again at the first show, as the theme may have changed since the constructor stored
    // it. This is the theme Cancel returns to.
    m_restoreThemeId = current;
    m_handleThemeChanges = true;
}

void HoroscopeSettingsWindow::themeSelected(int index) {
    // A cleared list reports index -1, which names no theme.
    if (!m_handleThemeChanges || index < 0)
        return;
    const UiThemeDefinition* theme = UiThemeManager::find(m_themeComboBox->itemData(index).toString());
    if (!theme || !application())
        return;
    // Takes effect at once but is not saved; applyClick stores it in the preferences. The display
    // colours are then updated in the view model to go with the new theme.
    UiThemeManager::applyTheme(application(), theme);
    m_viewModel->updateDisplayColorsFromTheme(theme->id);
}

// Shows the same text twice: in the footer through the view model, and in the status bar through
// the messenger.
void HoroscopeSettingsWindow::showError(const QString& message) {
    const QString text = LocalizationService::format(QStringLiteral("NvString.Status.Error"), message);
    m_viewModel->setSettingsTransferStatus(text);
    Messenger::instance().send(UpdateStatusBarMessage{text});
}

void HoroscopeSettingsWindow::importClick() {
    try {
        const std::optional<QString> path = FileDialogs::instance().openFile(
            this, L("NvString.Settings.ImportTitle"), {settingsJsonFileType()});
        // No path means the user closed the picker, and the status line keeps its last message. A
        // blank path counts as a mistake and is reported instead.
        if (!path)
            return;
        if (path->trimmed().isEmpty()) {
            m_viewModel->setSettingsTransferStatus(L("NvString.Settings.LocalPathMissing"));
            return;
        }
        // A failed import arrives here as an exception, whereas exportTo returns its error as a
        // value.
        m_viewModel->import(*path);
    } catch (const SettingsFileError& error) {
        // A SettingsFileError brings its message as a QString. Other exceptions only have what(),
        // whose bytes are read as UTF-8 below.
        m_viewModel->setSettingsTransferStatus(
            LocalizationService::format(QStringLiteral("NvString.Settings.ImportFailed"), error.message()));
    } catch (const std::exception& error) {
        m_viewModel->setSettingsTransferStatus(LocalizationService::format(
            QStringLiteral("NvString.Settings.ImportFailed"), QString::fromUtf8(error.what())));
    }
}

void HoroscopeSettingsWindow::exportClick() {
    try {
        const std::optional<QString> path = FileDialogs::instance().saveFile(
            this, L("NvString.Settings.ExportTitle"), QStringLiteral("horoscope-settings.json"),
            {settingsJsonFileType()}, QStringLiteral("json"));
        // Here a blank path is treated like a closed picker and ends without a message, unlike in
        // importClick.
        if (!path || path->trimmed().isEmpty())
            return;
        // An empty result means the export succeeded. The catch below covers what is thrown on the
        // way, including by the picker, and reports it with the same text.
        if (const auto error = m_viewModel->exportTo(*path))
            m_viewModel->setSettingsTransferStatus(
                LocalizationService::format(QStringLiteral("NvString.Settings.ExportFailed"), *error));
    } catch (const std::exception& error) {
        m_viewModel->setSettingsTransferStatus(LocalizationService::format(
            QStringLiteral("NvString.Settings.ExportFailed"), QString::fromUtf8(error.what())));
    }
}

void HoroscopeSettingsWindow::cancelClick() {
    m_viewModel->reload();
    // The theme lives outside the view model, so reload does not bring it back and it is applied
    // again by its id. If that id is no longer known, the present theme stays.
    if (const UiThemeDefinition* theme = UiThemeManager::find(m_restoreThemeId); theme && application())
        UiThemeManager::applyTheme(application(), theme);
    reject();
}

void HoroscopeSettingsWindow::applyClick() {
    // Apply runs every step even when the file could not be written (the settings are current for this
    // run), and the theme is saved apart from it; after a failure the window stays open with the error,
    // so the user can export the settings elsewhere or close.
    std::optional<QString> error;
    // A thrown failure becomes the same kind of error text as a returned one, so the theme is
    // still saved below in both cases.
    try {
        error = m_viewModel->apply();
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    // Read from the manager and not from the list, so what is saved is the theme really in use.
    const QString themeId = UiThemeManager::current().id;
    // The callback sets the theme field alone and leaves the other preferences as update passes
    // them in.
    const std::optional<QString> themeError =
        m_preferences.update([&themeId](UiPreferences& preferences) { preferences.theme = themeId; });
    // When both saves fail, the settings error is the one shown and the theme error gives way to
    // it.
    if (!error)
        error = themeError;
    if (error) {
        showError(*error);
        return;
    }
    accept();
}

} // namespace nv::ui
