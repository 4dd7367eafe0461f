/*
 * Lays out the Tath Kala tab's buttons and swaps them for the dashboard's edit tools while the
 * view model is in edit mode. The constructor builds the widgets once; setViewModel then points
 * the three command buttons and the edit strip at a model and listens for its edit mode, which
 * showState turns into what is visible. Location and printing do not go through commands: the
 * toolbar handles those clicks itself.
 */
#include "Views/Horoscope/TathKalaToolbar.h"

#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/DashboardEditStrip.h"
#include "Views/Horoscope/ToolbarFrame.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Horoscope/Dialogs/TathKalaSettingsWindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

QPushButton* button(const QString& key, int minimumWidth) {
    return ToolbarFrame::button(key, minimumWidth);
}

} // namespace

TathKalaToolbar::TathKalaToolbar(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TathKalaToolbar"));
    const ToolbarFrame built = ToolbarFrame::build(this);
    QHBoxLayout* dock = built.row;

    m_normalFace = new QWidget;
    auto* tools = new FlowLayout(8, 6, m_normalFace);
    tools->setContentsMargins(0, 0, 0, 0);
    m_currentDate = button(QStringLiteral("NvString.Field.CurrentDate"), 80);
    m_annualChart = button(QStringLiteral("NvString.TathKala.AnnualChart"), 80);
    m_withVargaChart = button(QStringLiteral("NvString.TathKala.WithVargaChart"), 80);
    m_location = button(QStringLiteral("NvString.TathKala.AstrologerLocation"), 100);
    m_print = button(QStringLiteral("NvString.Menu.Print"), 80);
    m_actions = {m_currentDate, m_annualChart, m_withVargaChart, m_location, m_print};
    for (QPushButton* b : std::as_const(m_actions))
        tools->addWidget(b);
    connect(m_location, &QPushButton::clicked, this, &TathKalaToolbar::changeLocationClicked);
    connect(m_print, &QPushButton::clicked, this, &TathKalaToolbar::printClicked);

    m_editStrip = new DashboardEditStrip(DashboardEditStrip::Variant::Toolbar, this);
    // The strip stays hidden as a widget; its tools and switch can still appear because the
    // layouts below move them into the toolbar's panel.
    m_editStrip->hide();
    // The edit tools wrap by themselves: they take the whole width below the (then hidden) normal face.
    auto* faces = new QVBoxLayout;
    faces->setSpacing(0);
    faces->addWidget(m_normalFace);
    faces->addWidget(m_editStrip->editTools());
    dock->addLayout(faces, 1);
    dock->addWidget(m_editStrip->editSwitch(), 0, Qt::AlignTop);
    showState();
}

void TathKalaToolbar::setViewModel(TathKalaViewModel* viewModel) {
    // The edit mode connection has m_binding as its context, so deleting that object drops it;
    // otherwise a replaced model would go on calling showState.
    delete m_binding;
    m_binding = nullptr;
    m_viewModel = viewModel;
    m_editStrip->setTarget(viewModel);
    Bind::command(m_currentDate, viewModel ? viewModel->currentDateCommand() : nullptr);
    Bind::command(m_annualChart, viewModel ? viewModel->annualChartCommand() : nullptr);
    Bind::command(m_withVargaChart, viewModel ? viewModel->withVargaChartCommand() : nullptr);
    if (viewModel) {
        m_binding = new QObject(this);
        connect(viewModel, &DashboardViewModelBase::editModeChanged, m_binding, [this] { showState(); });
    }
    showState();
}

TathKalaViewModel* TathKalaToolbar::viewModel() const {
    return m_viewModel;
}

void TathKalaToolbar::showState() {
    // No view model counts as not editing, so the buttons show.
    m_normalFace->setVisible(!m_viewModel || !m_viewModel->isEditMode());
}

void TathKalaToolbar::printClicked() {
    Messenger::instance().send(RequestPrintSelectionMessage{AppModule::Horoscope, AppTab::TathKala});
}

void TathKalaToolbar::changeLocationClicked() {
    QWidget* top = window();
    // window() returns the toolbar itself when it has no parent, and then there is no window to
    // open the dialog over.
    if (top == this)
        return;
    const QPointer<TathKalaViewModel> vm = m_viewModel;
    if (!vm)
        return;
    auto* dialog = new TathKalaSettingsWindow(vm->sessionLocation(), true, top);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the result arrives here. The lambda keeps the model the dialog
    // was opened for: a place goes to that one even if the toolbar has since been given another,
    // and nowhere if it has been destroyed.
    connect(dialog, &QDialog::finished, this, [dialog, vm](int) {
        if (vm && dialog->outcome() == true && dialog->resultLocation())
            vm->setSessionLocation(*dialog->resultLocation());
    });
    dialog->open();
}

} // namespace nv::ui
