/*
 * Builds a one-row panel with a text box and two buttons, and connects them to a
 * SoundYoniWorkspaceViewModel. Text flows both ways between the box and the view model's
 * inputText, while the buttons run its analyze and clear commands. The constructor does all the
 * work and keeps no pointer to the view model, which must not be null.
 */
#include "Views/Sound/SoundYoniToolbar.h"

#include "ViewModels/Sound/SoundYoniWorkspaceViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace nv::ui {

SoundYoniToolbar::SoundYoniToolbar(SoundYoniWorkspaceViewModel* viewModel, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("SoundYoniToolbar"));
    StyleClasses::add(this, QStringLiteral("mainPanel"));
    // The 40-pixel controls with 6-pixel margins above and below need 52, which fits in this
    // minimum.
    setMinimumHeight(54);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    // Extra width goes to the text box; the button columns have no stretch.
    grid->setColumnStretch(0, 1);

    // Created without a parent, as the buttons are: addWidget makes them children of this frame,
    // which then deletes them.
    auto* input = new QLineEdit;
    input->setObjectName(QStringLiteral("SoundYoniInput"));
    input->setMinimumHeight(40);
    ThemeBind::text(input, QStringLiteral("NvFontSizeDense"), {});
    Bind::localized(input, "placeholderText", QStringLiteral("NvString.SoundYoni.Placeholder"));
    Bind::toolTip(input, QStringLiteral("NvString.SoundYoni.Instruction"));
    Bind::twoWay(viewModel, "inputText", input, "text");
    grid->addWidget(input, 0, 0, Qt::AlignVCenter);

    auto* calculate = new QPushButton;
    calculate->setObjectName(QStringLiteral("CalculateButton"));
    calculate->setMinimumSize(80, 40);
    Bind::text(calculate, QStringLiteral("NvString.Graphs.Calculate"));
    Bind::command(calculate, viewModel->analyzeCommand());
    grid->addWidget(calculate, 0, 1, Qt::AlignVCenter);

    auto* clear = new QPushButton;
    clear->setObjectName(QStringLiteral("ClearButton"));
    Bind::text(clear, QStringLiteral("NvString.SoundYoni.Clear"));
    clear->setMinimumSize(68, 40);
    Bind::command(clear, viewModel->clearTextCommand());
    grid->addWidget(clear, 0, 2, Qt::AlignVCenter);
}

} // namespace nv::ui
