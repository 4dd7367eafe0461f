#include "Views/Horoscope/HoroscopeToolbar.h"

#include "Models/Horoscope/NatalChartStyle.h"
#include "Services/Settings/HoroscopeSettingsOptions.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Horoscope/ToolbarPanel.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/DashboardEditStrip.h"
#include "Views/Controls/FixedChoiceBox.h"
#include "Views/Horoscope/ToolbarFrame.h"
#include "Views/Controls/FlowLayout.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace nv::ui {

namespace {

constexpr int controlHeight = 40;

// Its entries are the button's own actions, from which the toolkit makes the drop-down each time it opens and
// drops it when it closes: a menu kept unopened beside the button was restyled at every theme switch.
QToolButton* dropDown(const QString& key, int minimumWidth, QWidget* parent) {
    auto* b = new QToolButton(parent);
    Bind::text(b, key);
    b->setMinimumSize(minimumWidth, controlHeight);
    b->setPopupMode(QToolButton::InstantPopup);
    return b;
}

QAction* menuEntry(QToolButton* dropDown, const QString& key) {
    auto* action = new QAction(dropDown);
    Bind::text(action, key);
    dropDown->addAction(action);
    return action;
}

} // namespace

HoroscopeToolbar::HoroscopeToolbar(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("HoroscopeToolbar"));
    const ToolbarFrame built = ToolbarFrame::build(this);
    QHBoxLayout* dock = built.row;
    // Narrower padding than the application's buttons: the whole normal face fits on one line at the
    // window's first-run width, in both languages. A rule of the window's, as a sheet of the panel's own had
    // its every tool restyled again at each theme switch.
    StyleClasses::add(built.frame, QStringLiteral("narrowTools"));

    // Made before the normal face, which then follows the edit switch in the Tab order.
    m_editStrip = new DashboardEditStrip(DashboardEditStrip::Variant::Toolbar, this);
    m_editStrip->hide();

    // Every tool is built in its place under the styled panel: a tool moved into another parent there takes
    // its sheet again with all it holds, a drop-down laying its list out anew each time.
    m_normalFace = new QWidget(built.frame);
    auto* tools = new FlowLayout(8, 6, m_normalFace);
    tools->setContentsMargins(0, 0, 0, 0);

    m_new = ToolbarFrame::button(QStringLiteral("NvString.Toolbar.New"), 68, m_normalFace);
    m_save = ToolbarFrame::button(QStringLiteral("NvString.Toolbar.Save"), 68, m_normalFace);
    m_print = ToolbarFrame::button(QStringLiteral("NvString.Menu.Print"), 68, m_normalFace);

    // The style picker may wrap apart from the division picker where the toolbar is narrow.
    QWidget* pickers = ToolbarFrame::group(8, m_normalFace);
    auto* dChart = new QLabel(pickers);
    StyleClasses::set(dChart, {QStringLiteral("tableHeader")});
    Bind::text(dChart, QStringLiteral("NvString.Toolbar.DChart"));
    m_divisions = new QComboBox(pickers);
    m_divisions->setObjectName(QStringLiteral("DivisionPicker"));
    m_divisions->setMinimumSize(220, controlHeight);
    ThemeBind::text(m_divisions, QStringLiteral("NvFontSizeToolbar"), {});
    // The longest division name would make the picker as wide as the toolbar: it keeps its minimum and
    // the open list is as wide as its names. The four styles show whole in either language.
    m_divisions->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_divisions->setMinimumContentsLength(8);
    m_divisions->view()->setMinimumWidth(m_divisions->minimumWidth());
    ToolbarFrame::addTo(pickers, dChart);
    ToolbarFrame::addTo(pickers, m_divisions);
    // The settings window's names for the styles, in the order of NatalChartStyle, in the toolbar's size.
    m_styles = FixedChoiceBox::create(HoroscopeSettingsOptions::chartStyle().keys, 150, m_normalFace);
    m_styles->setObjectName(QStringLiteral("ChartStylePicker"));

    m_shadvarga = ToolbarFrame::button(QStringLiteral("NvString.Toolbar.Shadvarga"), 80, m_normalFace);
    m_analysis = ToolbarFrame::button(QStringLiteral("NvString.Toolbar.Analysis"), 80, m_normalFace);

    m_information = dropDown(QStringLiteral("NvString.Toolbar.Information"), 90, m_normalFace);
    m_showInformation = menuEntry(m_information, QStringLiteral("NvString.Main.Section.Information"));
    m_showAstronomy = menuEntry(m_information, QStringLiteral("NvString.Window.Astronomy.Title"));

    QWidget* layoutGroup = ToolbarFrame::group(6, m_normalFace);
    m_layout = dropDown(QStringLiteral("NvString.Main.Layout"), 0, layoutGroup);
    Bind::toolTip(m_layout, QStringLiteral("NvString.Main.Layout.Tip"));
    for (const char* key :
         {"NvString.Main.Layout.Full", "NvString.Main.Layout.Simple", "NvString.Main.Layout.LargePrint"})
        m_presets << menuEntry(m_layout, QString::fromLatin1(key));
    auto* separator = new QAction(m_layout);
    separator->setSeparator(true);
    m_layout->addAction(separator);
    m_keep = menuEntry(m_layout, QStringLiteral("NvString.Main.Layout.Keep"));
    m_restore = menuEntry(m_layout, QStringLiteral("NvString.Main.Layout.Restore"));
    m_unsaved = new QLabel(layoutGroup);
    m_unsaved->setObjectName(QStringLiteral("LayoutUnsavedHint"));
    Bind::text(m_unsaved, QStringLiteral("NvString.Main.Layout.Unsaved"));
    ThemeBind::text(m_unsaved, {}, QStringLiteral("NvTextMutedBrush"));
    QFont italic = m_unsaved->font();
    italic.setItalic(true);
    m_unsaved->setFont(italic);
    ToolbarFrame::addTo(layoutGroup, m_layout);
    ToolbarFrame::addTo(layoutGroup, m_unsaved);

    m_mainTools = {m_new, m_save, m_print, pickers, m_styles, m_shadvarga, m_analysis, m_information, layoutGroup};
    for (QWidget* w : std::as_const(m_mainTools))
        tools->addWidget(w);

    // The edit tools wrap by themselves: they take the whole width below the (then hidden) normal face.
    auto* faces = new QVBoxLayout;
    faces->setSpacing(0);
    faces->addWidget(m_normalFace);
    faces->addWidget(m_editStrip->editTools());
    dock->addLayout(faces, 1);
    dock->addWidget(m_editStrip->editSwitch(), 0, Qt::AlignTop);

    showState();
}

void HoroscopeToolbar::setShowMainTools(bool show) {
    if (m_showMainTools == show)
        return;
    m_showMainTools = show;
    showState();
}

void HoroscopeToolbar::setViewModel(MainHoroscopeViewModel* viewModel) {
    delete m_binding;
    m_binding = nullptr;
    m_viewModel = viewModel;
    m_editStrip->setTarget(viewModel);
    if (!viewModel) {
        showState();
        return;
    }
    m_binding = new QObject(this);
    Bind::command(m_new, viewModel->newHoroscopeCommand());
    Bind::command(m_save, viewModel->saveHoroscopeCommand());
    Bind::command(m_print, viewModel->printCommand());
    Bind::command(m_shadvarga, viewModel->showShadvargaCommand());
    Bind::command(m_analysis, viewModel->showAnalysisCommand());
    Bind::command(m_showInformation, viewModel->showInformationCommand());
    Bind::command(m_showAstronomy, viewModel->showAstronomyInformationCommand());
    for (qsizetype i = 0; i < m_presets.size(); ++i)
        Bind::command(m_presets.at(i), viewModel->applyLayoutPresetCommand(), static_cast<int>(i));
    // Enabled by the preset state alone, not by the command: Keep and Back mean nothing without a preset.
    connect(m_keep, &QAction::triggered, m_binding,
            [viewModel] { viewModel->saveLayoutCommand()->execute(); });
    connect(m_restore, &QAction::triggered, m_binding,
            [viewModel] { viewModel->restoreSavedLayoutCommand()->execute(); });

    connect(m_divisions, &QComboBox::currentIndexChanged, m_binding, [this](int index) {
        if (m_filling || !m_viewModel || index < 0 || index >= m_viewModel->divisions().size())
            return;
        m_viewModel->setSelectedDivision(m_viewModel->divisions().at(index));
    });
    connect(m_styles, &QComboBox::currentIndexChanged, m_binding, [this](int index) {
        if (m_filling || !m_viewModel || index < 0)
            return;
        m_viewModel->setSelectedChartStyle(static_cast<NatalChartStyle>(index));
    });
    connect(viewModel, &MainHoroscopeViewModel::divisionsChanged, m_binding, [this] { fillDivisions(); });
    connect(viewModel, &MainHoroscopeViewModel::selectedDivisionChanged, m_binding,
            [this] { showSelection(); });
    connect(viewModel, &MainHoroscopeViewModel::selectedChartStyleChanged, m_binding,
            [this] { showSelection(); });
    for (const char* property : {"isEditMode", "isPresetLayoutShown"})
        Bind::watch(viewModel, property, m_binding, [this] { showState(); });
    fillDivisions();
}

void HoroscopeToolbar::fillDivisions() {
    if (!m_viewModel)
        return;
    m_filling = true;
    m_divisions->clear();
    for (const NatalChartDivisionOption& option : m_viewModel->divisions())
        m_divisions->addItem(option.toString());
    m_filling = false;
    showSelection();
}

void HoroscopeToolbar::showSelection() {
    if (!m_viewModel)
        return;
    m_filling = true;
    m_divisions->setCurrentIndex(
        static_cast<int>(m_viewModel->divisions().indexOf(m_viewModel->selectedDivision())));
    m_styles->setCurrentIndex(m_viewModel->selectedChartStyleIndex());
    m_filling = false;
}

void HoroscopeToolbar::showState() {
    const bool editing = m_viewModel && m_viewModel->isEditMode();
    const bool preset = m_viewModel && m_viewModel->isPresetLayoutShown();
    const bool normal = m_showMainTools && !editing;
    // Shown only where that changes them: before the window has its style sheet, showing would measure
    // every tool in fonts it never draws.
    for (QWidget* w : std::as_const(m_mainTools))
        Bind::setShown(w, normal);
    // Hidden as a whole too, so that it keeps no height of its own above the edit tools.
    Bind::setShown(m_normalFace, normal);
    m_keep->setEnabled(preset);
    m_restore->setEnabled(preset);
    Bind::setShown(m_unsaved, preset);
}

MainHoroscopeViewModel* HoroscopeToolbar::viewModel() const {
    return m_viewModel;
}

} // namespace nv::ui
