/*
 * Offers three view modes as radio buttons, plus a print button. The buttons do not hold the mode:
 * a click runs the view model's command with the button's index, and showMode() then sets every
 * button from the view model's flags. The same method runs when the view model or its mode
 * changes. Printing goes out as a message and does not involve the view model.
 */
#include "Views/Horoscope/ChartsToolbar.h"

#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/FlowLayout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace nv::ui {

namespace {

// The order is shared with the flags in showMode(), and the index is also the argument of the mode
// command, so all three must change together.
constexpr const char* modeKeys[] = {"NvString.Charts.ViewMode.Gallery", "NvString.Charts.ViewMode.Sudarshana",
                                    "NvString.Charts.ViewMode.Sarvatobhadra"};

} // namespace

ChartsToolbar::ChartsToolbar(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("ChartsToolbar"));
    StyleClasses::add(this, QStringLiteral("mainPanel"));
    setMinimumHeight(54);
    auto* flow = new FlowLayout(8, 6, this);
    flow->setContentsMargins(8, 6, 8, 6);

    auto* modes = new QWidget;
    modes->setObjectName(QStringLiteral("ViewModes"));
    auto* row = new QHBoxLayout(modes);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (const char* key : modeKeys) {
        auto* button = new QRadioButton;
        StyleClasses::set(button, {QStringLiteral("NvSegmentedRadioButton")});
        Bind::text(button, QString::fromLatin1(key));
        // The checked one is always the view model's mode: a click asks for a mode and the flags answer.
        button->setAutoExclusive(false);
        button->setMinimumHeight(40);
        m_modes << button;
        row->addWidget(button);
    }
    flow->addWidget(modes);

    m_print = new QPushButton;
    m_print->setObjectName(QStringLiteral("PrintButton"));
    Bind::text(m_print, QStringLiteral("NvString.Menu.Print"));
    m_print->setMinimumSize(80, 40);
    connect(m_print, &QPushButton::clicked, this, &ChartsToolbar::printClick);
    flow->addWidget(m_print);
    // Without a view model yet, this leaves the mode buttons disabled and unchecked.
    showMode();
}

void ChartsToolbar::setViewModel(ChartsViewModel* viewModel) {
    if (m_viewModel == viewModel)
        return;
    // Drops the old view model's connections to this toolbar, so its later mode changes no longer
    // reach showMode().
    if (m_viewModel)
        disconnect(m_viewModel, nullptr, this, nullptr);
    m_viewModel = viewModel;
    for (qsizetype i = 0; i < m_modes.size(); ++i) {
        QRadioButton* button = m_modes.at(i);
        // Removes the handler of the previous call; otherwise one click would run the command once
        // for each view model set so far. It drops every receiver of the button's clicked signal,
        // not just this one.
        disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            if (m_viewModel)
                m_viewModel->selectViewModeCommand()->execute(int(i));
            // Qt has already toggled the clicked button by now, and with exclusivity off even a
            // checked one goes off. This puts the buttons back in step with the actual mode, also
            // when the command changed nothing.
            showMode();
        });
    }
    if (m_viewModel)
        connect(m_viewModel, &ChartsViewModel::selectedViewModeChanged, this, &ChartsToolbar::showMode);
    showMode();
}

void ChartsToolbar::showMode() {
    const bool flags[] = {m_viewModel && m_viewModel->isGalleryMode(),
                          m_viewModel && m_viewModel->isSudarshanaMode(),
                          m_viewModel && m_viewModel->isSarvatobhadraMode()};
    for (qsizetype i = 0; i < m_modes.size(); ++i) {
        m_modes.at(i)->setEnabled(m_viewModel != nullptr);
        // setChecked() does not emit clicked, so updating the buttons cannot run the command
        // again.
        m_modes.at(i)->setChecked(flags[i]);
        StyleClasses::repolish(m_modes.at(i));
    }
}

// Needs no view model, and showMode() leaves the print button alone, so printing can be asked for
// before one is set.
void ChartsToolbar::printClick() {
    Messenger::instance().send(RequestPrintSelectionMessage{AppModule::Horoscope, AppTab::Charts});
}

} // namespace nv::ui
