/*
 * Shows the KP tab's tools for the section that is selected and sends clicks to the view model's
 * commands or to KpDialogs. The constructor builds the controls once and connects their clicks;
 * bind() ties them to a model, and bindActive() follows the selected section's dashboard. These
 * two keep separate binding objects, so a change of section renews only the second. Visibility is
 * decided in one place, showState(), from the section index and the dashboard's edit and preset
 * flags. A helper on the frame moves the trailing groups to a second line when the width runs
 * short.
 */
#include "Views/Horoscope/KpToolbar.h"

#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpStepUnitOption.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/ContentButton.h"
#include "Views/Controls/DashboardEditStrip.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Horoscope/KpDialogs.h"
#include "Views/Horoscope/ToolbarFrame.h"
#include "Views/Horoscope/ToolbarPanel.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace nv::ui {

namespace {

// The position is the section index used throughout: 0 birth chart, 1 horary, 2 gochara.
// Reordering the keys would put the labels on the wrong radio buttons.
const char* const sectionKeys[] = {"NvString.Kp.Section.BirthChart", "NvString.Kp.Section.Horary",
                                   "NvString.Kp.Section.Gochara"};
// The position of a key is the index handed to applyViewPresetCommand(), so the order must match
// that command's presets.
const char* const presetKeys[] = {"NvString.Kp.View.Main", "NvString.Kp.View.Chart",
                                  "NvString.Kp.View.Tables", "NvString.Kp.View.Significators"};

/// Puts the toolbar's trailing groups (the view menu, the layout switch) on a line of their own under
/// the tools, at the right, where the toolbar is too narrow for all on one line: side by side, the tools
/// would squeeze their buttons below their labels.
class TrailingGroups : public QObject {
public:
    TrailingGroups(QWidget* frame, QBoxLayout* dock, QWidget* tools, QList<QWidget*> trailing)
        : QObject(frame)
        , m_frame(frame)
        , m_dock(dock)
        , m_tools(tools)
        , m_trailing(std::move(trailing)) {
        // A fixed width keeps each group at its size hint, the same width that place() counts for
        // it.
        for (QWidget* group : std::as_const(m_trailing))
            group->setSizePolicy(QSizePolicy::Fixed, group->sizePolicy().verticalPolicy());
        frame->installEventFilter(this);
    }

protected:
    // A resize changes the width there is, a layout request the width needed, for instance when a
    // group is hidden or a text grows. False lets the frame handle the event as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            place();
        return false;
    }

private:
    // Compares the frame's width with the tools' minimum plus the trailing groups at full width.
    // With margins of 8 on both sides, no spacing, tools of 300 and groups of 120 and 60, the need
    // is 16 + 300 + 120 + 60 = 496: a frame of 496 keeps one line, one of 495 stacks.
    void place() {
        const QMargins margins = m_dock->contentsMargins();
        int need = margins.left() + margins.right() + m_tools->minimumSizeHint().width();
        for (const QWidget* group : std::as_const(m_trailing))
            if (!group->isHidden())
                need += m_dock->spacing() + group->sizeHint().width();
        const bool beside = m_frame->width() >= need;
        const auto direction = beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Changing the direction or an alignment invalidates the layout, which sends the frame
        // another layout request and so leads back here. Stopping when the direction already fits
        // ends that circle.
        if (m_dock->direction() == direction)
            return;
        m_dock->setDirection(direction);
        // The alignment has to turn with the direction: on one line the groups sit at the top,
        // while under the tools they keep to the right edge.
        for (QWidget* group : std::as_const(m_trailing))
            m_dock->setAlignment(group, beside ? Qt::AlignTop : Qt::AlignRight);
    }

    QWidget* m_frame;
    QBoxLayout* m_dock;
    QWidget* m_tools;
    QList<QWidget*> m_trailing;
};

} // namespace

KpToolbar::KpToolbar(QWidget* parent)
    : TabViewBase(parent) {
    setObjectName(QStringLiteral("KpToolbar"));
    QFrame* frame = ToolbarPanel::install(this);
    auto* dock = new QHBoxLayout(frame);
    dock->setContentsMargins(8, 6, 8, 6);
    dock->setSpacing(0);

    auto* tools = new QWidget;
    tools->setObjectName(QStringLiteral("KpTools"));
    auto* flow = new FlowLayout(10, 6, tools);
    flow->setContentsMargins(0, 0, 0, 0);

    m_new = ToolbarFrame::button(QStringLiteral("NvString.Toolbar.New"), 68);
    m_save = ToolbarFrame::button(QStringLiteral("NvString.Toolbar.Save"), 68);
    m_print = ToolbarFrame::button(QStringLiteral("NvString.Menu.Print"), 68);
    m_print->setObjectName(QStringLiteral("PrintButton"));
    m_fileGroup = ToolbarFrame::group(8, {m_new, m_save, m_print});
    m_fileGroup->setObjectName(QStringLiteral("FileGroup"));
    flow->addWidget(m_fileGroup);

    auto* sections = new QWidget;
    sections->setObjectName(QStringLiteral("SectionGroup"));
    auto* sectionRow = new QHBoxLayout(sections);
    sectionRow->setContentsMargins(0, 0, 0, 0);
    sectionRow->setSpacing(2);
    for (const char* key : sectionKeys) {
        auto* radio = new QRadioButton;
        StyleClasses::set(radio, {QStringLiteral("NvSegmentedRadioButton")});
        Bind::text(radio, QString::fromLatin1(key));
        radio->setMinimumHeight(ToolbarFrame::controlHeight);
        m_sections << radio;
        sectionRow->addWidget(radio, 0, Qt::AlignVCenter);
    }
    flow->addWidget(sections);
    // The radios are connected through clicked(), which setChecked() does not emit, so
    // showSections() can move the mark without running a command. The slots look the model up at
    // each click, so they need no reconnecting when it changes.
    connect(m_sections.at(0), &QRadioButton::clicked, this, [this] {
        if (KpViewModel* vm = viewModel())
            vm->selectSectionCommand()->execute(0);
    });
    // Horary does not select its section directly: it asks the question first.
    connect(m_sections.at(1), &QRadioButton::clicked, this, [this] { horaryClick(); });
    connect(m_sections.at(2), &QRadioButton::clicked, this, [this] {
        if (KpViewModel* vm = viewModel())
            vm->selectSectionCommand()->execute(2);
    });

    m_timeGroup = new QWidget;
    m_timeGroup->setObjectName(QStringLiteral("TimeGroup"));
    auto* timeFlow = new FlowLayout(8, 6, m_timeGroup);
    timeFlow->setContentsMargins(0, 0, 0, 0);
    m_divider = new QFrame;
    m_divider->setObjectName(QStringLiteral("TimeDivider"));
    m_divider->setFixedSize(1, 20);
    ThemeBind::background(m_divider, QStringLiteral("NvSubtleBorderBrush"));
    // The divider stands centred in the row's height.
    auto* dividerCell = ToolbarFrame::group(0, {m_divider});
    dividerCell->setMinimumHeight(ToolbarFrame::controlHeight);
    timeFlow->addWidget(dividerCell);
    m_question = new ContentButton;
    m_question->setObjectName(QStringLiteral("QuestionButton"));
    m_question->setMinimumHeight(ToolbarFrame::controlHeight);
    Bind::toolTip(m_question, QStringLiteral("NvString.Kp.Horary.Ask"));
    Bind::text(m_question->addText({}, true), QStringLiteral("NvString.Kp.Horary.NumberShort"));
    m_questionNumber = m_question->addText({}, false, 600);
    m_questionNumber->setObjectName(QStringLiteral("QuestionNumber"));
    m_question->addText(QStringLiteral("✎"), true);
    timeFlow->addWidget(m_question);
    connect(m_question, &QPushButton::clicked, this, [this] { questionClick(); });
    // Only horary and gochara have a moment to edit. Section 1 lands at index 0 of `m_moments` and
    // section 2 at index 1; bind(), fillStepUnits() and showState() rely on that shift.
    for (int section = 1; section <= 2; ++section) {
        m_moments << buildMomentGroup(section);
        timeFlow->addWidget(m_moments.last().group);
    }
    m_back = ToolbarFrame::button({}, 32);
    m_back->setText(QStringLiteral("◀"));
    Bind::toolTip(m_back, QStringLiteral("NvString.Kp.Step.Back"));
    m_forward = ToolbarFrame::button({}, 32);
    m_forward->setText(QStringLiteral("▶"));
    Bind::toolTip(m_forward, QStringLiteral("NvString.Kp.Step.Forward"));
    m_stepGroup = ToolbarFrame::group(2, {m_back, m_forward});
    m_stepGroup->setObjectName(QStringLiteral("StepGroup"));
    timeFlow->addWidget(m_stepGroup);
    flow->addWidget(m_timeGroup);
    // The stretch gives the tools all the width the trailing groups leave, and the flow layout
    // wraps within it.
    dock->addWidget(tools, 1, Qt::AlignVCenter);

    m_unsaved = new QLabel;
    m_unsaved->setObjectName(QStringLiteral("ViewUnsaved"));
    Bind::text(m_unsaved, QStringLiteral("NvString.Kp.View.Unsaved"));
    ThemeBind::text(m_unsaved, {}, QStringLiteral("NvTextMutedBrush"));
    QFont italic = m_unsaved->font();
    italic.setItalic(true);
    m_unsaved->setFont(italic);
    m_viewButton = new ContentButton;
    m_viewButton->setObjectName(QStringLiteral("ViewButton"));
    m_viewButton->setMinimumHeight(ToolbarFrame::controlHeight);
    Bind::toolTip(m_viewButton, QStringLiteral("NvString.Kp.View.Tip"));
    Bind::text(m_viewButton->addText(), QStringLiteral("NvString.Kp.View"));
    m_viewButton->addText(QStringLiteral("▾"), true);
    // The entries live with the toolbar and the menu is made at the first click: an unopened menu was
    // restyled at every theme switch.
    const auto entry = [this](const QString& key) {
        auto* action = new QAction(this);
        Bind::text(action, key);
        return action;
    };
    for (const char* key : presetKeys)
        m_presets << entry(QString::fromLatin1(key));
    m_keep = entry(QStringLiteral("NvString.Kp.View.Keep"));
    m_restore = entry(QStringLiteral("NvString.Kp.View.Restore"));
    connect(m_viewButton, &QPushButton::clicked, this, [this] {
        if (!m_viewMenu) {
            m_viewMenu = new QMenu(m_viewButton);
            m_viewMenu->setObjectName(QStringLiteral("ViewMenu"));
            m_viewMenu->addActions(m_presets);
            m_viewMenu->addSeparator();
            m_viewMenu->addActions({m_keep, m_restore});
        }
        // Below the button, its right edge on the button's.
        const QPoint corner =
            m_viewButton->mapToGlobal(QPoint(m_viewButton->width(), m_viewButton->height()));
        // The menu's width is taken off the corner: with the button's right edge at 900 and a menu
        // 220 wide it opens at 680 and ends at 900.
        m_viewMenu->popup(corner - QPoint(m_viewMenu->sizeHint().width(), 0));
    });
    // The actions ask for `m_active` when triggered, so one connection serves whichever section is
    // shown, and without a dashboard they do nothing.
    for (int i = 0; i < m_presets.size(); ++i)
        connect(m_presets.at(i), &QAction::triggered, this, [this, i] {
            if (m_active)
                m_active->applyViewPresetCommand()->execute(i);
        });
    connect(m_keep, &QAction::triggered, this, [this] {
        if (m_active)
            m_active->saveLayoutCommand()->execute();
    });
    connect(m_restore, &QAction::triggered, this, [this] {
        if (m_active)
            m_active->discardLayoutCommand()->execute();
    });
    m_viewGroup = ToolbarFrame::group(6, {m_unsaved, m_viewButton});
    m_viewGroup->setObjectName(QStringLiteral("ViewGroup"));
    dock->addWidget(m_viewGroup, 0, Qt::AlignTop);

    m_editStrip = new DashboardEditStrip(DashboardEditStrip::Variant::Toolbar);
    m_editStrip->setContentsMargins(10, 0, 0, 0);
    dock->addWidget(m_editStrip, 0, Qt::AlignTop);
    // The frame is its parent and deletes it, so no pointer is kept.
    new TrailingGroups(frame, dock, tools, {m_viewGroup, m_editStrip});

    // With no model set yet, this puts the toolbar into its empty state: the birth section's
    // layout, without moment controls. In a constructor the call reaches this class's own bind().
    bind();
}

// Builds the controls of one section without any data: bindMoment() fills in the texts and
// fillStepUnits() the units. The section number goes into the object names, as in TimeButton1 and
// TimeButton2.
KpToolbar::MomentGroup KpToolbar::buildMomentGroup(int section) {
    MomentGroup moment;
    moment.time = new ContentButton;
    moment.time->setObjectName(QStringLiteral("TimeButton%1").arg(section));
    moment.time->setMinimumHeight(ToolbarFrame::controlHeight);
    Bind::toolTip(moment.time, QStringLiteral("NvString.Kp.EditTime"));
    moment.timeText = moment.time->addText();
    moment.time->addText(QStringLiteral("✎"), true);
    moment.place = new ContentButton;
    moment.place->setObjectName(QStringLiteral("PlaceButton%1").arg(section));
    moment.place->setMinimumHeight(ToolbarFrame::controlHeight);
    Bind::toolTip(moment.place, QStringLiteral("NvString.Kp.EditLocation"));
    moment.placeText = moment.place->addText();
    moment.now = ToolbarFrame::button(QStringLiteral("NvString.Kp.Now"), 0);
    moment.now->setObjectName(QStringLiteral("NowButton%1").arg(section));
    moment.unit = new QComboBox;
    moment.unit->setObjectName(QStringLiteral("StepUnit%1").arg(section));
    moment.unit->setMinimumSize(96, ToolbarFrame::controlHeight);
    Bind::toolTip(moment.unit, QStringLiteral("NvString.Kp.Step.Unit"));
    // Beside the tab strip the toolbar may be narrower than the moment's four controls: they wrap.
    moment.group = new QWidget;
    auto* controls = new FlowLayout(6, 6, moment.group);
    controls->setContentsMargins(0, 0, 0, 0);
    // The explicit list type is needed because the controls are of different classes and a braced
    // list cannot deduce a common one.
    for (QWidget* control : std::initializer_list<QWidget*>{moment.time, moment.place, moment.now, moment.unit})
        controls->addWidget(control);
    moment.group->setObjectName(QStringLiteral("MomentGroup%1").arg(section));
    // The clicks do not carry the section: showState() shows just the selected section's group, so
    // the active dashboard is the one meant.
    connect(moment.time, &QPushButton::clicked, this, [this] { editTimeClick(); });
    connect(moment.place, &QPushButton::clicked, this, [this] { editLocationClick(); });
    return moment;
}

void KpToolbar::setViewModel(KpViewModel* viewModel) {
    setViewModelObject(viewModel);
}

KpViewModel* KpToolbar::viewModel() const {
    return qobject_cast<KpViewModel*>(viewModelObject());
}

bool KpToolbar::accepts(const QObject* viewModel) const {
    return qobject_cast<const KpViewModel*>(viewModel);
}

// Deleting the old binding object cuts the connections that use it as their context; without that,
// a second model would leave the first one's signals still writing into the controls.
void KpToolbar::bind() {
    delete m_binding;
    m_binding = nullptr;
    KpViewModel* vm = viewModel();
    if (vm) {
        m_binding = new QObject(this);
        Bind::command(m_new, vm->newHoroscopeCommand());
        Bind::command(m_save, vm->saveHoroscopeCommand());
        Bind::command(m_print, vm->printCommand());
        // Both buttons share one command; the parameter gives the direction, and the model applies
        // it to its active section.
        Bind::command(m_back, vm->stepActiveCommand(), QStringLiteral("-"));
        Bind::command(m_forward, vm->stepActiveCommand(), QStringLiteral("+"));
        connect(vm, &KpViewModel::selectedSectionChanged, m_binding, [this] {
            showSections();
            bindActive();
        });
        // The same order as in `m_moments`: horary, then gochara.
        KpSectionDashboardViewModel* sections[] = {vm->horaryDashboard(), vm->gocharaDashboard()};
        for (int i = 0; i < 2; ++i)
            bindMoment(m_moments[i], sections[i]);
        connect(vm->horaryDashboard(), &KpSectionDashboardViewModel::horaryNumberChanged, m_binding,
                [this, vm] {
                    m_questionNumber->setText(QString::number(vm->horaryDashboard()->horaryNumber()));
                });
        // Connecting brings no current value, so the number is also written once by hand.
        m_questionNumber->setText(QString::number(vm->horaryDashboard()->horaryNumber()));
        for (KpStepUnitOption* option : vm->stepUnits())
            connect(option, &KpStepUnitOption::labelChanged, m_binding, [this] { fillStepUnits(); });
        fillStepUnits();
    }
    // Run without a model too, so that removing one resets the radios, the edit strip and the
    // visible groups.
    showSections();
    bindActive();
}

// `moment` is a bundle of pointers, so the lambdas capture it by value; a captured reference would
// rest on the caller's storage.
void KpToolbar::bindMoment(MomentGroup& moment, KpSectionDashboardViewModel* section) {
    Bind::command(moment.now, section->nowCommand());
    const auto showTime = [moment, section] { moment.timeText->setText(section->dateTimeText()); };
    const auto showPlace = [moment, section] { moment.placeText->setText(section->locationText()); };
    const auto showUnit = [moment, section] {
        if (moment.unit->currentIndex() != section->stepUnitIndex())
            moment.unit->setCurrentIndex(section->stepUnitIndex());
    };
    connect(section, &KpSectionDashboardViewModel::dateTimeTextChanged, m_binding, showTime);
    connect(section, &KpSectionDashboardViewModel::locationTextChanged, m_binding, showPlace);
    connect(section, &KpSectionDashboardViewModel::stepUnitIndexChanged, m_binding, showUnit);
    // Here the sender is the combo box, which can outlive the section, so the section is guarded.
    // The connections above have the section as their sender and end with it.
    QPointer<KpSectionDashboardViewModel> target = section;
    // activated() reports a user's choice only, so showUnit() setting the index does not come back
    // to the model as a new choice.
    connect(moment.unit, &QComboBox::activated, m_binding, [target](int index) {
        if (target)
            target->setStepUnitIndex(index);
    });
    // The unit is not shown here: the box has no entries at the first binding, and
    // fillStepUnits(), which bind() calls afterwards, sets the index once they exist.
    showTime();
    showPlace();
}

// Rebuilds both boxes from the model's options whenever a label changes. Clearing loses the
// selection, so it is restored from each section.
void KpToolbar::fillStepUnits() {
    KpViewModel* vm = viewModel();
    if (!vm)
        return;
    KpSectionDashboardViewModel* sections[] = {vm->horaryDashboard(), vm->gocharaDashboard()};
    for (int i = 0; i < 2; ++i) {
        QComboBox* box = m_moments[i].unit;
        // Filling moves the current index, to -1 on clearing and to 0 with the first entry; the
        // blocker keeps these passing values from being signalled.
        const QSignalBlocker quiet(box);
        box->clear();
        for (const KpStepUnitOption* option : vm->stepUnits())
            box->addItem(option->label());
        box->setCurrentIndex(sections[i]->stepUnitIndex());
    }
}

// Moves the edit strip and the two property watches to the selected section's dashboard. The old
// watches go with their binding object, so a dashboard left behind no longer triggers showState().
void KpToolbar::bindActive() {
    delete m_activeBinding;
    m_activeBinding = nullptr;
    KpViewModel* vm = viewModel();
    m_active = vm ? vm->activeDashboard() : nullptr;
    m_editStrip->setTarget(m_active);
    if (m_active) {
        m_activeBinding = new QObject(this);
        for (const char* property : {"isEditMode", "isPresetLayoutShown"})
            Bind::watch(m_active, property, m_activeBinding, [this] { showState(); });
    }
    showState();
}

// Checking one radio is enough: buttons with the same parent exclude one another by default, so
// the former one is cleared. Without a model index 0 is marked.
void KpToolbar::showSections() {
    const KpViewModel* vm = viewModel();
    const int selected = vm ? vm->selectedSectionIndex() : 0;
    for (int i = 0; i < m_sections.size(); ++i)
        if (i == selected)
            m_sections.at(i)->setChecked(true);
    showState();
}

// Works out every visibility afresh, so it can be called at any time and in any order. For section
// 1 outside edit mode the file, view and time groups show, and in the time group the divider,
// question, first moment and step buttons. Editing hides the three outer groups and leaves the
// section radios.
void KpToolbar::showState() {
    const KpViewModel* vm = viewModel();
    const bool editing = m_active && m_active->isEditMode();
    const bool preset = m_active && m_active->isPresetLayoutShown();
    const int selected = vm ? vm->selectedSectionIndex() : 0;
    m_fileGroup->setVisible(!editing);
    m_viewGroup->setVisible(!editing);
    m_timeGroup->setVisible(!editing && selected != 0);
    // The cell around the divider is hidden, not just the line, so that the flow layout keeps no
    // gap for it.
    m_divider->parentWidget()->setVisible(selected != 0);
    m_question->setVisible(selected == 1);
    m_moments[0].group->setVisible(selected == 1);
    m_moments[1].group->setVisible(selected == 2);
    m_stepGroup->setVisible(selected != 0);
    m_unsaved->setVisible(preset);
    m_keep->setEnabled(preset);
    m_restore->setEnabled(preset);
}

void KpToolbar::editTimeClick() {
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    if (KpViewModel* vm = viewModel())
        KpDialogs::editTimeAsync(this, vm->activeDashboard());
}

void KpToolbar::editLocationClick() {
    if (KpViewModel* vm = viewModel())
        KpDialogs::editLocationAsync(this, vm->activeDashboard());
}

void KpToolbar::horaryClick() {
    KpViewModel* vm = viewModel();
    if (!vm)
        return;
    // The lambda captures nothing and takes its pointers as parameters, which are copied into the
    // coroutine's frame. Captures would live in the temporary lambda, which is gone after this
    // statement, while the coroutine is still waiting for the dialog. Both are QPointers because
    // the toolbar or the model may be deleted in the meantime.
    [](QPointer<KpToolbar> self, QPointer<KpViewModel> kp) -> QCoro::Task<void> {
        const bool asked = co_await KpDialogs::askHoraryQuestionAsync(self, kp);
        // A question not taken: the radios show the section really selected again.
        if (!asked && kp)
            kp->refreshSectionFlags();
    }(this, vm);
}

// The answer is not needed here: this button shows only while the horary section is selected, so a
// cancelled question leaves the radios right.
void KpToolbar::questionClick() {
    if (KpViewModel* vm = viewModel())
        KpDialogs::askHoraryQuestionAsync(this, vm);
}

} // namespace nv::ui
