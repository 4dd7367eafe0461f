/*
 * Builds a scrolling column of three parts, the ruling strip, the edit buttons and the facts, and
 * refills it from the section's view model. The constructor makes the lasting containers; the
 * cells and facts inside them are thrown away and rebuilt whenever their model is reset. The
 * connections to the view model hang on one binding object, so replacing that object moves the
 * widget to another section. The edit buttons are connected once and look up the current view
 * model at the click.
 */
#include "Views/Horoscope/Regions/KpInfoWidget.h"

#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/ColumnScrollArea.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Horoscope/KpDialogs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// Server texts: shown as they are, never read as markup.
template <class Label> Label* denseText(const QString& text, const QString& brushKey, int weight = 0) {
    // Created without a parent: the layout the label is added to gives it one.
    auto* label = new Label;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    StyleClasses::set(label, {QStringLiteral("denseCell")});
    // With neither a brush nor a weight, as for a fact's value, the label keeps the look of its
    // style class alone.
    if (!brushKey.isEmpty() || weight)
        ThemeBind::text(label, {}, brushKey, weight);
    return label;
}

QPushButton* editButton(const QString& key, const QString& tipKey) {
    auto* button = new QPushButton;
    Bind::text(button, key);
    Bind::toolTip(button, tipKey);
    button->setMinimumHeight(24);
    button->setStyleSheet(QStringLiteral("QPushButton { padding: 0px 8px; }"));
    return button;
}

} // namespace

KpInfoWidget::KpInfoWidget(QWidget* parent)
    : WidgetFrame(parent) {
    setObjectName(QStringLiteral("KpInfoWidget"));
    HeadBand head = addHeadBand(QStringLiteral("NvString.Kp.Widget.Info"));
    head.row->setContentsMargins(8, 6, 8, 2);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("KpInfoBody"));
    auto* stack = new QVBoxLayout(body);
    stack->setContentsMargins(8, 2, 8, 8);
    stack->setSpacing(6);

    m_strip = new QWidget;
    m_strip->setObjectName(QStringLiteral("RulingStrip"));
    auto* cells = new QHBoxLayout(m_strip);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(4);
    stack->addWidget(m_strip);

    m_buttons = new QWidget;
    m_buttons->setObjectName(QStringLiteral("EditButtons"));
    auto* buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    m_editTime =
        editButton(QStringLiteral("NvString.Kp.Info.EditTime"), QStringLiteral("NvString.Kp.EditTime"));
    m_editTime->setObjectName(QStringLiteral("EditTimeButton"));
    m_editLocation = editButton(QStringLiteral("NvString.Kp.Info.EditLocation"),
                                QStringLiteral("NvString.Kp.EditLocation"));
    m_editLocation->setObjectName(QStringLiteral("EditLocationButton"));
    buttons->addWidget(m_editTime);
    buttons->addWidget(m_editLocation);
    buttons->addStretch(1);
    stack->addWidget(m_buttons);
    connect(m_editTime, &QPushButton::clicked, this, [this] { editTimeClick(); });
    connect(m_editLocation, &QPushButton::clicked, this, [this] { editLocationClick(); });

    m_facts = new QWidget;
    m_facts->setObjectName(QStringLiteral("Facts"));
    m_factsLayout = new FlowLayout(18, 2, m_facts);
    m_factsLayout->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_facts);
    // Takes up the height left over, so the three parts stay together at the top.
    stack->addStretch(1);

    // As wide as the widest fact and the strip need, so neither runs under the dashboard's lane.
    auto* scroller = new ColumnScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(body);
    // In a short row (the default layouts give the information a third of a chart row) the facts scroll
    // under a whole title; the scroll area's own minimum would otherwise squeeze the title out of shape.
    scroller->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    column()->addWidget(scroller, 1);

    // Brings the new widget to its empty state, with strip and buttons hidden. It has to come last
    // because the show methods use the containers and layouts built above.
    setViewModel(nullptr);
}

// Accepts null, which empties the widget. Setting the same view model again is harmless, as the
// old connections go before new ones are made.
void KpInfoWidget::setViewModel(KpSectionDashboardViewModel* viewModel) {
    // The binding is the context object of the connections below, so deleting it ends them all at
    // once.
    delete m_binding;
    m_binding = nullptr;
    m_viewModel = viewModel;
    if (viewModel) {
        m_binding = new QObject(this);
        connect(viewModel->rulingStrip(), &QAbstractItemModel::modelReset, m_binding,
                [this] { showStrip(); });
        connect(viewModel->infoRows(), &QAbstractItemModel::modelReset, m_binding, [this] { showFacts(); });
        // Whether the strip is shown can change without a reset of its rows, so it is checked
        // again here.
        connect(viewModel, &KpSectionDashboardViewModel::infoChanged, m_binding, [this] { showStrip(); });
    }
    showStrip();
    showFacts();
    showButtons();
}

// The search stops at direct children, which is why `showStrip` creates each cell as a child of
// the strip under this object name. The list is empty while the strip is hidden.
QList<QFrame*> KpInfoWidget::rulingCells() const {
    return m_strip->findChildren<QFrame*>(QStringLiteral("RulingCell"), Qt::FindDirectChildrenOnly);
}

void KpInfoWidget::showStrip() {
    auto* cells = static_cast<QHBoxLayout*>(m_strip->layout());
    // Deleting a layout item doesn't delete its widget, so both are deleted. A frame left behind
    // would remain a child of the strip and still be found by `rulingCells`.
    while (QLayoutItem* item = cells->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool shown = m_viewModel && m_viewModel->showRulingStrip();
    m_strip->setVisible(shown);
    if (!shown)
        return;
    for (const KpRulingCell& ruling : m_viewModel->rulingStrip()->items()) {
        auto* cell = new QFrame(m_strip);
        cell->setObjectName(QStringLiteral("RulingCell"));
        // The cells share the strip's width, each never narrower than its texts.
        cell->setToolTip(ruling.role);
        // The colour is written into the style sheet as text, so the sheet is set anew for each
        // theme. The selector by object name keeps the border on the frame and off the labels
        // inside it.
        ThemeBind::onEveryTheme(cell, [cell] {
            cell->setStyleSheet(QStringLiteral("#RulingCell { border: 1px solid %1; border-radius: 4px; }")
                                    .arg(ThemeBind::colorText(QStringLiteral("NvSubtleBorderBrush"))));
        });
        auto* texts = new QVBoxLayout(cell);
        texts->setContentsMargins(6, 3, 6, 3);
        texts->setSpacing(0);
        for (ElidedLabel* text : {denseText<ElidedLabel>(ruling.shortRole, QStringLiteral("NvTextMutedBrush")),
                                  denseText<ElidedLabel>(ruling.planet, {}, 600)}) {
            text->setMinimumText(text->text());
            texts->addWidget(text);
        }
        // Equal stretch shares the width evenly: three cells in a strip of 308 pixels get 100 each
        // after two gaps of 4, unless a cell's texts need more.
        cells->addWidget(cell, 1);
    }
}

// Rebuilds all facts from the current rows; without a view model the area stays empty.
void KpInfoWidget::showFacts() {
    while (QLayoutItem* item = m_factsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_viewModel)
        return;
    for (const KpInfoRow& row : m_viewModel->infoRows()->items()) {
        // Label and value share one widget, so the flow layout breaks lines between facts and
        // doesn't part a label from its value.
        auto* fact = new QWidget;
        fact->setObjectName(QStringLiteral("Fact"));
        auto* pair = new QHBoxLayout(fact);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(6);
        pair->addWidget(denseText<QLabel>(row.label, QStringLiteral("NvTextMutedBrush")));
        pair->addWidget(denseText<QLabel>(row.value, {}));
        m_factsLayout->addWidget(fact);
    }
}

// One condition governs both buttons, the one for the location included. It is read when a view
// model is set, not on later changes.
void KpInfoWidget::showButtons() {
    m_buttons->setVisible(m_viewModel && m_viewModel->canEditTime());
}

// The guarded pointer is null once the view model is destroyed, and the click then does nothing.
void KpInfoWidget::editTimeClick() {
    if (m_viewModel)
        KpDialogs::editTimeAsync(this, m_viewModel);
}

void KpInfoWidget::editLocationClick() {
    if (m_viewModel)
        KpDialogs::editLocationAsync(this, m_viewModel);
}

} // namespace nv::ui
