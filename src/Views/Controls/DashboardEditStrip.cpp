/*
 * Shows a dashboard's edit tools and swaps the Start and Done buttons as edit mode changes.
 * setTarget drops the old bindings, watches the target's edit and font scale flags, then binds the
 * commands; a change of a watched flag runs showState, which reads the flags afresh. showState has
 * the tools built the first time it sees a target in edit mode, and later targets reuse them.
 * m_commandBindings pairs a button with the getter of its command, and m_boundCommands holds what
 * those getters returned for the current target; the same index must mean the same button in both.
 */
#include "Views/Controls/DashboardEditStrip.h"

#include "Models/Dashboard/LayoutFontScale.h"
#include "ViewModels/Dashboard/DashboardEditTarget.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/FlowLayout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace nv::ui {

namespace {

constexpr int controlHeight = 40;

/// A thin upright line between groups of tools, centred in the tools' height.
QWidget* divider(int margin, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(margin, 0, margin, 0);
    auto* line = new QFrame(holder);
    StyleClasses::set(line, {QStringLiteral("editDivider")});
    line->setFixedSize(1, 20);
    layout->addWidget(line, 0, Qt::AlignVCenter);
    // The 20 high line is left 10 above and below; a margin of 4 makes the holder ask for a width
    // of 9.
    holder->setFixedHeight(controlHeight);
    return holder;
}

struct ScaleStep {
    const char* text;
    LayoutFontScale step;
    int minimumWidth;
};

// The order must match the flags in showState, which checks the buttons by index.
constexpr std::array<ScaleStep, 5> scaleSteps{{{"XS", LayoutFontScale::ExtraSmall, 32},
                                               {"S", LayoutFontScale::Small, 28},
                                               {"M", LayoutFontScale::Medium, 28},
                                               {"L", LayoutFontScale::Large, 28},
                                               {"XL", LayoutFontScale::ExtraLarge, 32}}};

} // namespace

DashboardEditStrip::DashboardEditStrip(Variant variant, QWidget* parent)
    : QWidget(parent)
    , m_variant(variant) {
    // Only the place of the tools, which are made when editing first starts: most sessions never edit, and
    // every widget made here was restyled at each theme switch, shown or not.
    m_tools = new QWidget;
    auto* tools = new FlowLayout(6, 6, m_tools);
    tools->setContentsMargins(0, 0, 0, 0);

    // The two buttons share one place; only one shows at a time.
    m_switch = new QWidget;
    // Its buttons' least width is a floor, not their text's width: a toolbar short of room must not
    // squeeze the switch below its label.
    m_switch->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* switchLayout = new QHBoxLayout(m_switch);
    switchLayout->setContentsMargins(0, 0, 0, 0);
    // Start and Done run the same toggle command. They are registered first, at indexes 0 and 1 of
    // m_commandBindings, ahead of the tools.
    m_start = toolButton(QStringLiteral("NvString.Dashboard.Edit.Start"), {}, 88,
                         &DashboardEditTarget::toggleEditModeCommand, m_switch);
    m_done = toolButton(QStringLiteral("NvString.Dashboard.Edit.Done"), {}, 88,
                        &DashboardEditTarget::toggleEditModeCommand, m_switch);
    StyleClasses::set(m_done, {QStringLiteral("editToggleActive")});
    switchLayout->addWidget(m_start);
    switchLayout->addWidget(m_done);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_tools, 1, Qt::AlignVCenter);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);

    // Comes after the row layout has given the two holders a parent: showing a widget without one
    // would open it as a window. With no target yet, this leaves a disabled Start button.
    showState();
}

void DashboardEditStrip::buildTools() {
    const bool toolbar = m_variant != Variant::Strip;
    // The least widths hold for the toolbar variants; a Strip gets 0 and leaves the width to the
    // button's text.
    auto width = [toolbar](int toolbarWidth) { return toolbar ? toolbarWidth : 0; };
    const bool tips = m_variant != Variant::BareToolbar;
    // An empty key makes toolButton leave the tool tip out.
    auto tip = [tips](const char* key) { return tips ? QString::fromLatin1(key) : QString(); };
    // With the two switch buttons already registered this is 2; the 5 radio buttons and 7 push
    // buttons made below take indexes 2 to 13.
    const qsizetype firstBinding = m_commandBindings.size();
    auto* tools = static_cast<FlowLayout*>(m_tools->layout());

    auto* font = new QLabel(m_tools);
    StyleClasses::set(font, {QStringLiteral("tableHeader")});
    font->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    font->setMinimumHeight(controlHeight);
    Bind::text(font, QStringLiteral("NvString.Dashboard.Edit.Font"));
    tools->addWidget(font);

    auto* scales = new QWidget(m_tools);
    auto* scaleRow = new QHBoxLayout(scales);
    scaleRow->setContentsMargins(0, 0, 0, 0);
    scaleRow->setSpacing(2);
    for (const ScaleStep& s : scaleSteps) {
        auto* radio = new QRadioButton(QString::fromLatin1(s.text), scales);
        StyleClasses::set(radio, {QStringLiteral("NvSegmentedRadioButton")});
        // The checked one is always the target's step: a click asks for a step and the flags answer.
        radio->setAutoExclusive(false);
        radio->setMinimumSize(s.minimumWidth, controlHeight);
        // A click flips the radio's own check, even off if it was the checked one. showState puts
        // back what the flags say, and a step changed by the command arrives through the watches.
        connect(radio, &QAbstractButton::clicked, this, [this] { showState(); });
        m_commandBindings.append(
            {radio, &DashboardEditTarget::setFontScaleCommand, QVariant::fromValue(s.step)});
        // Filling this list also marks the tools as built, since showState calls buildTools only
        // while it is empty.
        m_scaleButtons << radio;
        scaleRow->addWidget(radio);
    }
    tools->addWidget(scales);
    tools->addWidget(divider(4, m_tools));

    const auto add = [&](const QString& textKey, const QString& toolTipKey, int minimumWidth,
                         Command* (DashboardEditTarget::*command)()) {
        tools->addWidget(toolButton(textKey, toolTipKey, minimumWidth, command, m_tools));
    };
    add(QStringLiteral("NvString.Dashboard.Edit.AddRow"), tip("NvString.Dashboard.Edit.AddRowTip"), width(56),
        &DashboardEditTarget::addRowCommand);
    add(QStringLiteral("NvString.Dashboard.Edit.RemoveRow"), tip("NvString.Dashboard.Edit.RemoveRowTip"),
        width(56), &DashboardEditTarget::removeEmptyRowCommand);
    if (toolbar)
        tools->addWidget(divider(2, m_tools));
    add(QStringLiteral("NvString.Dashboard.Edit.AddColumn"), tip("NvString.Dashboard.Edit.AddColumnTip"),
        width(70), &DashboardEditTarget::addColumnCommand);
    add(QStringLiteral("NvString.Dashboard.Edit.RemoveColumn"),
        tip("NvString.Dashboard.Edit.RemoveColumnTip"), width(70),
        &DashboardEditTarget::removeEmptyColumnCommand);
    tools->addWidget(divider(2, m_tools));
    add(QStringLiteral("NvString.Dashboard.Edit.Save"), {}, width(86),
        &DashboardEditTarget::saveLayoutCommand);
    add(QStringLiteral("NvString.Dashboard.Edit.Discard"), {}, width(60),
        &DashboardEditTarget::discardLayoutCommand);
    add(QStringLiteral("NvString.Dashboard.Edit.Reset"), {}, width(104),
        &DashboardEditTarget::resetLayoutCommand);

    // Made after the rest of the window, the tools would come last in the Tab order: they take their
    // place before the edit switch, where a strip that made them at once had them. The holder takes
    // focus only for as long as it anchors them.
    m_tools->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = m_tools;
    // Each call puts one button right after the previous one, so the order of m_commandBindings is
    // the Tab order of the tools, from XS to Reset.
    for (qsizetype i = firstBinding; i < m_commandBindings.size(); ++i) {
        QWidget::setTabOrder(previous, m_commandBindings.at(i).button);
        previous = m_commandBindings.at(i).button;
    }
    m_tools->setFocusPolicy(Qt::NoFocus);

    // Made while a target is bound: the new tools join its commands (a target being set binds them all
    // itself once its watches have run).
    if (!m_boundCommands.isEmpty())
        bindCommands(firstBinding);
}

// Makes a button and registers it with its command getter. A click runs nothing until bindCommands
// has connected the button to a target's command.
QPushButton* DashboardEditStrip::toolButton(const QString& textKey, const QString& toolTipKey,
                                            int minimumWidth, Command* (DashboardEditTarget::*command)(),
                                            QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setMinimumSize(minimumWidth, controlHeight);
    Bind::text(button, textKey);
    if (!toolTipKey.isEmpty())
        Bind::toolTip(button, toolTipKey);
    m_commandBindings.append({button, command, {}});
    return button;
}

// m_targetObject is the QObject behind the target, whose signals and lifetime the strip follows;
// without it m_target is not handed out.
DashboardEditTarget* DashboardEditStrip::target() const {
    return m_targetObject ? m_target : nullptr;
}

void DashboardEditStrip::setTarget(DashboardEditTarget* target) {
    // Must come before the new target is stored and bound, or the buttons would run the old
    // target's commands as well.
    unbind();
    m_target = target;
    m_targetObject = target ? target->editTargetObject() : nullptr;
    // A target that returns no object is treated like no target.
    if (!m_targetObject) {
        m_target = nullptr;
        showState();
        return;
    }
    // Context of the watches below, so that unbind can end them together by deleting it.
    m_binding = new QObject(this);
    // These names must be properties with a notify signal, or Bind::watch throws. Each watch calls
    // showState at once, so a target already in edit mode has the tools built within this loop;
    // m_boundCommands is still empty then, and buildTools leaves the binding to the call at the
    // end.
    for (const char* property : {"isEditMode", "isFontScaleExtraSmall", "isFontScaleSmall",
                                 "isFontScaleMedium", "isFontScaleLarge", "isFontScaleExtraLarge"})
        Bind::watch(m_targetObject, property, m_binding, [this] { showState(); });
    connect(m_targetObject, &QObject::destroyed, m_binding, [this] {
        m_target = nullptr;
        showState();
    });
    bindCommands(0);
}

// `from` must equal the size of m_boundCommands, so that appending keeps the indexes in step: 0
// for a new target, 2 when the tools join the bound Start and Done.
void DashboardEditStrip::bindCommands(qsizetype from) {
    for (qsizetype i = from; i < m_commandBindings.size(); ++i) {
        const CommandBinding& binding = m_commandBindings.at(i);
        Command* command = (m_target->*binding.command)();
        Bind::command(binding.button, command, binding.parameter);
        // Appended even when null, as skipping it would shift the indexes unbind relies on.
        m_boundCommands << command;
    }
}

void DashboardEditStrip::unbind() {
    // Takes the watchers parented to it along, and the connection to the target's destroyed
    // signal.
    delete m_binding;
    m_binding = nullptr;
    for (qsizetype i = 0; i < m_boundCommands.size(); ++i) {
        Command* command = m_boundCommands.at(i);
        if (!command)
            continue;
        QAbstractButton* button = m_commandBindings.at(i).button;
        // Bind::command connects button and command directly, outside m_binding, so both
        // directions are cut here: the enabled updates coming from the command, then the clicks
        // going to it. The button's other connections, such as the relabelling on a language
        // switch, stay.
        disconnect(command, nullptr, button, nullptr);
        disconnect(button, nullptr, command, nullptr);
    }
    m_boundCommands.clear();
}

void DashboardEditStrip::showState() {
    DashboardEditTarget* t = target();
    const bool editing = t && t->isEditMode();
    // Building comes before the visibility and the checks are set, so new tools get their state in
    // this same pass.
    if (editing && m_scaleButtons.isEmpty())
        buildTools();
    m_tools->setVisible(editing);
    m_start->setVisible(!editing);
    m_done->setVisible(editing);
    // With no target there is no command to govern Start; with one, its enabled state is left to
    // the command binding.
    if (!t)
        m_start->setEnabled(false);
    // In the order of scaleSteps; without a target they are all false and no step is checked.
    const std::array<bool, 5> flags{t && t->isFontScaleExtraSmall(), t && t->isFontScaleSmall(),
                                    t && t->isFontScaleMedium(), t && t->isFontScaleLarge(),
                                    t && t->isFontScaleExtraLarge()};
    // Does nothing until the tools exist. setChecked does not emit clicked, so following the flags
    // here does not run setFontScaleCommand again.
    for (qsizetype i = 0; i < m_scaleButtons.size(); ++i)
        m_scaleButtons.at(i)->setChecked(flags.at(std::size_t(i)));
}

} // namespace nv::ui
