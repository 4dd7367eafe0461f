/*
 * Shows the two graph modes as a pair of segmented buttons whose checks follow the view model. The
 * constructor builds the buttons without a model; setViewModel() later binds each one to the mode
 * command and to its own mode flag. A button's position in m_buttons is also its mode index.
 */
#include "Views/Horoscope/GraphsToolbar.h"

#include "ViewModels/Graphs/GraphsViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Horoscope/ToolbarPanel.h"
#include "Views/Controls/FlowLayout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QRadioButton>

namespace nv::ui {

GraphsToolbar::GraphsToolbar(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("GraphsToolbar"));
    QFrame* frame = ToolbarPanel::install(this);
    auto* flow = new FlowLayout(8, 6, frame);
    flow->setContentsMargins(8, 6, 8, 6);
    auto* segment = new QWidget;
    auto* row = new QHBoxLayout(segment);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const char* const keys[] = {"NvString.Graphs.ViewMode.Transit", "NvString.Graphs.ViewMode.MagicWheel"};
    const char* const names[] = {"TransitModeButton", "MagicWheelModeButton"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton;
        button->setObjectName(QString::fromLatin1(names[i]));
        StyleClasses::set(button, {QStringLiteral("NvSegmentedRadioButton")});
        button->setMinimumHeight(40);
        Bind::text(button, QString::fromLatin1(keys[i]));
        // The mode decides the check; a click only asks for it.
        button->setAutoExclusive(false);
        // Qt toggles the button before this runs, so a click on the checked one would clear it.
        // The check is put back to the model's mode: with mode 0, button 0 stays checked and
        // button 1 is unchecked until the mode becomes 1.
        connect(button, &QRadioButton::clicked, this, [this, button, i] {
            button->setChecked(m_viewModel && m_viewModel->selectedViewModeIndex() == i);
        });
        row->addWidget(button, 0, Qt::AlignVCenter);
        m_buttons << button;
    }
    flow->addWidget(segment);
}

void GraphsToolbar::setViewModel(GraphsViewModel* viewModel) {
    if (m_viewModel == viewModel)
        return;
    m_viewModel = viewModel;
    if (!viewModel)
        return;
    // Same order as the buttons: the index picks the flag and is the command's parameter.
    const char* const flags[] = {"isTransitMode", "isMagicWheelMode"};
    for (int i = 0; i < m_buttons.size(); ++i) {
        Bind::command(m_buttons.at(i), viewModel->selectViewModeCommand(), i);
        Bind::oneWay(viewModel, flags[i], m_buttons.at(i), "checked");
    }
}

} // namespace nv::ui
