/*
 * Builds the three section panels once, in the constructor, and then only changes what they show.
 * bind() gives the dashboards their view models, or null when there is none, and gathers the
 * signal connections under m_binding so that the next bind() can drop them together. showSection()
 * picks the visible panel from the selected index. The hint's height depends on its wrapped text,
 * so eventFilter() passes size and layout events on to fitHint(), which bindHint() also calls
 * after each change of text or visibility.
 */
#include "Views/Horoscope/KpView.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/ColumnScrollArea.h"
#include "Views/Horoscope/Regions/KpWidgetFactories.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// Indexed by section number, in the order that bind() lists the view models: 0 birth, 1 horary, 2
// gochara.
const char* const dashboardNames[] = {"BirthDashboard", "HoraryDashboard", "GocharaDashboard"};

} // namespace

KpView::KpView(QWidget* parent)
    : TabViewBase(parent) {
    setObjectName(QStringLiteral("KpView"));
    auto* content = new QVBoxLayout(this);
    content->setContentsMargins(0, 6, 0, 0);
    for (int i = 0; i < 3; ++i) {
        Section& section = m_sections[i];
        section.panel = new QWidget;
        section.panel->setObjectName(QStringLiteral("KpSectionPanel%1").arg(i));
        auto* cell = new QVBoxLayout(section.panel);
        cell->setContentsMargins(0, 0, 0, 0);
        section.dashboard = new InteractiveDashboardControl;
        section.dashboard->setObjectName(QLatin1String(dashboardNames[i]));
        section.dashboard->setLayoutFileName(KpSectionDashboardViewModel::layoutFileName(i));
        // Only one section shows at a time: the others may never need their widgets.
        section.dashboard->buildOnFirstShow();
        KpWidgetFactories::registerAll(section.dashboard);
        // Sections 0 and 1 get a hint. Section 2 leaves hint and hintText null, which is why
        // bind() stops its hint loop at 2 and eventFilter() tests the pointer.
        if (i < 2) {
            section.hint = new QFrame;
            section.hint->setObjectName(QStringLiteral("EmptyHint"));
            StyleClasses::set(section.hint, {QStringLiteral("mainPanel")});
            auto* padding = new QVBoxLayout(section.hint);
            padding->setContentsMargins(16, 10, 16, 10);
            section.hintText = new QLabel;
            section.hintText->setTextFormat(Qt::PlainText);
            section.hintText->setWordWrap(true);
            section.hintText->setMaximumWidth(420);
            ThemeBind::text(section.hintText, {}, QStringLiteral("NvTextMutedBrush"));
            padding->addWidget(section.hintText);
            section.hint->hide();
            // Centred by stretches, not by alignment: an aligned item would get the height its text
            // takes on one line of the whole width, not the lines it wraps to at its own.
            auto* band = new QHBoxLayout;
            band->addStretch();
            band->addWidget(section.hint);
            band->addStretch();
            // The hint stands in a band above the dashboard, never over it: the empty widgets' heads and
            // buttons stay readable and clickable while it shows. Where the tab is too short for both,
            // the two scroll together rather than either being squeezed.
            auto* column = new QWidget;
            column->setObjectName(QStringLiteral("KpSectionColumn"));
            auto* rows = new QVBoxLayout(column);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(8);
            rows->addLayout(band);
            rows->addWidget(section.dashboard, 1);
            auto* scroller = new ColumnScrollArea;
            scroller->setFrameShape(QFrame::NoFrame);
            scroller->setWidget(column);
            cell->addWidget(scroller);
            // Both are watched: the column for a new width, the hint for a layout request after
            // its text changes.
            column->installEventFilter(this);
            section.hint->installEventFilter(this);
        } else {
            cell->addWidget(section.dashboard);
        }
        // Section 0 starts visible, the same choice showSection() makes while there is no view
        // model.
        section.panel->setVisible(i == 0);
        content->addWidget(section.panel, 1);
    }

    // A false unit steps the moment and a true one changes the step size. The direction string is
    // the command's parameter, so plain Page Down runs stepActiveCommand() with "+".
    const struct {
        QKeySequence keys;
        bool unit;
        const char* direction;
    } bindings[] = {{QKeySequence(Qt::Key_PageUp), false, "-"},
                    {QKeySequence(Qt::Key_PageDown), false, "+"},
                    {QKeySequence(Qt::CTRL | Qt::Key_PageUp), true, "-"},
                    {QKeySequence(Qt::CTRL | Qt::Key_PageDown), true, "+"}};
    for (const auto& binding : bindings) {
        auto* shortcut = new QShortcut(binding.keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // Copied out of the table because the lambda outlives both the loop variable and the local
        // array.
        const QString direction = QString::fromLatin1(binding.direction);
        const bool unit = binding.unit;
        connect(shortcut, &QShortcut::activated, this, [this, unit, direction] {
            // Looked up on each key press, so the shortcuts are made once and follow a later
            // change of view model.
            KpViewModel* vm = viewModel();
            if (!vm)
                return;
            (unit ? vm->changeStepUnitCommand() : vm->stepActiveCommand())->execute(direction);
        });
    }
}

void KpView::setViewModel(KpViewModel* viewModel) {
    setViewModelObject(viewModel);
}

KpViewModel* KpView::viewModel() const {
    return qobject_cast<KpViewModel*>(viewModelObject());
}

bool KpView::accepts(const QObject* viewModel) const {
    return qobject_cast<const KpViewModel*>(viewModel);
}

void KpView::bind() {
    // Deleting the context object disconnects the lambdas tied to the previous view model. It has
    // to come before the new connections, or old signals would go on updating the hints.
    delete m_binding;
    m_binding = nullptr;
    KpViewModel* vm = viewModel();
    KpSectionDashboardViewModel* dashboards[] = {vm ? vm->birthDashboard() : nullptr,
                                                 vm ? vm->horaryDashboard() : nullptr,
                                                 vm ? vm->gocharaDashboard() : nullptr};
    // Runs without a view model too: the dashboards then receive null and let go of the earlier
    // one.
    for (int i = 0; i < 3; ++i)
        m_sections[i].dashboard->setViewModel(dashboards[i]);
    if (!vm) {
        showSection();
        return;
    }
    m_binding = new QObject(this);
    connect(vm, &KpViewModel::selectedSectionChanged, m_binding, [this] { showSection(); });
    for (int i = 0; i < 2; ++i)
        bindHint(m_sections[i], dashboards[i]);
    showSection();
}

// Needs a non-null dashboard and a section with a hint. The lambda captures the Section by value,
// which copies just its pointers; the widgets live as long as the view, and m_binding ends the
// connections sooner.
void KpView::bindHint(const Section& section, KpSectionDashboardViewModel* dashboard) {
    const auto show = [section, dashboard] {
        section.hintText->setText(dashboard->emptyHint());
        section.hint->setVisible(dashboard->showEmptyHint());
        fitHint(section);
    };
    connect(dashboard, &KpSectionDashboardViewModel::showEmptyHintChanged, m_binding, show);
    connect(dashboard, &KpSectionDashboardViewModel::emptyHintChanged, m_binding, show);
    // Shows the present state at once, since the signals report only later changes.
    show();
}

void KpView::fitHint(const Section& section) {
    // Layouts give a wrapped text one line as its least height: the hint keeps the lines it wraps to at
    // its width.
    const QWidget* column = section.hint->parentWidget();
    // The hint takes its preferred width unless the column is narrower: with a preferred 400 and a
    // column of 300, the height is worked out for text wrapped at 300.
    const int width = std::min(section.hint->sizeHint().width(), column->width());
    // isHidden() is true only for a widget hidden itself, not for one inside a hidden panel, so
    // the hint of an unselected section still gets its proper height. A hidden hint reserves none.
    const int height = section.hint->isHidden() ? 0 : section.hint->heightForWidth(width);
    // A new minimum height makes the layout ask again, which leads back here through
    // eventFilter(). Leaving an equal value alone lets that circle end.
    if (section.hint->minimumHeight() != height)
        section.hint->setMinimumHeight(height);
}

bool KpView::eventFilter(QObject* watched, QEvent* event) {
    // A new width, text size or language changes the lines the hint wraps to.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        for (const Section& section : m_sections)
            if (section.hint && (watched == section.hint->parentWidget() || watched == section.hint))
                fitHint(section);
    // The event goes on to the base class, so watching the widgets takes nothing away from them.
    return TabViewBase::eventFilter(watched, event);
}

void KpView::showSection() {
    const KpViewModel* vm = viewModel();
    // Without a view model the birth section is shown.
    const int selected = vm ? vm->selectedSectionIndex() : 0;
    for (int i = 0; i < 3; ++i)
        m_sections[i].panel->setVisible(i == selected);
}

// Runs at each showing of the tab, not just the first, so the view model is asked to refresh every
// time the user comes back.
void KpView::showEvent(QShowEvent* event) {
    TabViewBase::showEvent(event);
    m_hasBeenShown = true;
    if (KpViewModel* vm = viewModel())
        vm->refreshFromCurrent();
}

void KpView::saveLayoutOnClose() {
    for (const Section& section : m_sections)
        section.dashboard->saveLayoutOnClose();
}

} // namespace nv::ui
