/*
 * Shows two prediction texts, a chooser for the base and an export button, all driven by one view
 * model. The constructor builds the widgets, wires user input to the view model and then calls
 * bind(), which wires the other direction and fills the widgets. User choices go out through the
 * combo box and button handlers, and changes come back through the view model's signals to the
 * show methods. Those methods read the view model afresh each time and block the combo box's
 * signals while writing it, so a refresh is not taken for a user's choice. Without a view model
 * the widgets are empty and the button is disabled.
 */
#include "Views/Horoscope/PredictionsView.h"

#include "ViewModels/Horoscope/PredictionsViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// A bordered pane: a bold title over a read-only text that wraps and scrolls.
QFrame* newPane(const QString& name, const QString& titleKey, QPlainTextEdit*& text) {
    // The name serves as object name and as style selector. QLabel and QPlainTextEdit derive from
    // QFrame, so a plain "QFrame" rule would draw the border around the title and the text too;
    // "QFrame#PredictionsTransit" matches the pane alone.
    auto* pane = new QFrame;
    pane->setObjectName(name);
    // The colour is written into the style sheet as text, so the sheet has to be composed again
    // for every theme.
    ThemeBind::onEveryTheme(pane, [pane, name] {
        pane->setStyleSheet(
            QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 4px; }")
                .arg(name, ThemeBind::colorText(QStringLiteral("SystemControlForegroundBaseLowBrush"))));
    });
    auto* dock = new QVBoxLayout(pane);
    dock->setContentsMargins(10, 10, 10, 10);
    dock->setSpacing(10);
    auto* title = new QLabel;
    title->setObjectName(name + QStringLiteral("Title"));
    Bind::text(title, titleKey);
    ThemeBind::onEveryTheme(
        title, [title] { title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;")); });
    dock->addWidget(title);
    // `text` is a reference to the caller's pointer: this assignment is what sets m_transitText
    // and m_healthText, which showTexts() later uses without a null check.
    text = new QPlainTextEdit;
    text->setObjectName(name + QStringLiteral("Text"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setFrameShape(QFrame::NoFrame);
    text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; }"));
    // The stretch gives the text all the height the title leaves.
    dock->addWidget(text, 1);
    return pane;
}

} // namespace

PredictionsView::PredictionsView(QWidget* parent)
    : TabViewBase(parent) {
    setObjectName(QStringLiteral("PredictionsView"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(15, 15, 15, 15);
    root->setSpacing(15);

    auto* head = new QHBoxLayout;
    head->setSpacing(20);
    auto* chooser = new QVBoxLayout;
    chooser->setSpacing(4);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("PredictionsBaseLabel"));
    Bind::text(label, QStringLiteral("Horoscope.Predictions.Base"));
    ThemeBind::text(label, QStringLiteral("NvFontSizeDense"),
                    QStringLiteral("SystemControlForegroundBaseMediumBrush"));
    chooser->addWidget(label);
    m_baseChooser = new QComboBox;
    m_baseChooser->setObjectName(QStringLiteral("PredictionsBase"));
    m_baseChooser->setFixedWidth(200);
    chooser->addWidget(m_baseChooser);
    head->addLayout(chooser);
    m_exportButton = new QPushButton;
    m_exportButton->setObjectName(QStringLiteral("PredictionsExport"));
    StyleClasses::add(m_exportButton, QStringLiteral("accent"));
    Bind::text(m_exportButton, QStringLiteral("Horoscope.Predictions.ExportWord"));
    // %1 is used for both background and border, so the border blends in while still taking its
    // one pixel; the hover rule changes both to %3 together, which keeps the button's size the
    // same.
    ThemeBind::onEveryTheme(m_exportButton, [this] {
        m_exportButton->setStyleSheet(
            QStringLiteral(
                "QPushButton { background: %1; color: %2; border: 1px solid %1; border-radius: 4px; "
                "padding: 5px 12px; } QPushButton:hover { background: %3; border-color: %3; }")
                .arg(ThemeBind::colorText(QStringLiteral("NvAccentBrush")),
                     ThemeBind::colorText(QStringLiteral("NvTextOnAccentBrush")),
                     ThemeBind::colorText(QStringLiteral("NvAccentStrongBrush"))));
    });
    head->addWidget(m_exportButton, 0, Qt::AlignBottom);
    head->addStretch(1);
    root->addLayout(head);

    // Equal stretch factors of 1 let the two panes share the height left below the head row.
    root->addWidget(newPane(QStringLiteral("PredictionsTransit"),
                            QStringLiteral("Horoscope.Predictions.TransitTitle"), m_transitText),
                    1);
    root->addWidget(newPane(QStringLiteral("PredictionsHealth"),
                            QStringLiteral("Horoscope.Predictions.HealthTitle"), m_healthText),
                    1);

    // An emptied or unselected combo box reports index -1, which the range check drops. The index
    // is the position in baseOptions(), so showOptions() must add the items in that same order.
    connect(m_baseChooser, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (PredictionsViewModel* vm = viewModel(); vm && index >= 0 && index < vm->baseOptions().size())
            vm->setSelectedBase(vm->baseOptions().at(index));
    });
    // The view model is looked up at each click, so this connection needs no renewal when another
    // one is set.
    connect(m_exportButton, &QPushButton::clicked, this, [this] {
        if (PredictionsViewModel* vm = viewModel())
            vm->exportToDocumentCommand()->execute();
    });
    // Has to come last, as it writes to the button, the chooser and both text panes made above.
    bind();
}

void PredictionsView::setViewModel(PredictionsViewModel* viewModel) {
    setViewModelObject(viewModel);
}

PredictionsViewModel* PredictionsView::viewModel() const {
    return qobject_cast<PredictionsViewModel*>(viewModelObject());
}

bool PredictionsView::accepts(const QObject* viewModel) const {
    return qobject_cast<const PredictionsViewModel*>(viewModel) != nullptr;
}

// showOptions() ends by selecting the base, so showSelectedBase() needs no call of its own here.
void PredictionsView::bind() {
    if (PredictionsViewModel* vm = viewModel()) {
        connect(vm, &PredictionsViewModel::transitPredictionsChanged, this, &PredictionsView::showTexts);
        connect(vm, &PredictionsViewModel::healthPredictionsChanged, this, &PredictionsView::showTexts);
        connect(vm, &PredictionsViewModel::selectedBaseChanged, this, &PredictionsView::showSelectedBase);
        // A changed display name of one option refills the whole chooser.
        for (PredictionBaseOption* option : vm->baseOptions())
            connect(option, &PredictionBaseOption::displayNameChanged, this, &PredictionsView::showOptions);
    }
    m_exportButton->setEnabled(viewModel() != nullptr);
    showOptions();
    showTexts();
}

void PredictionsView::showOptions() {
    // Clearing the box moves its index to -1 and adding the first item moves it to 0. Unblocked,
    // that 0 would run the handler and set the first base: with the third base selected, a mere
    // relabelling would switch the view model to the first.
    const QSignalBlocker quiet(m_baseChooser);
    m_baseChooser->clear();
    if (const PredictionsViewModel* vm = viewModel())
        for (const PredictionBaseOption* option : vm->baseOptions())
            m_baseChooser->addItem(option->displayName());
    showSelectedBase();
}

void PredictionsView::showSelectedBase() {
    // When called from showOptions() the signals are blocked already; a QSignalBlocker restores
    // the state it found, so they stay blocked until the outer one ends.
    const QSignalBlocker quiet(m_baseChooser);
    const PredictionsViewModel* vm = viewModel();
    // A selected base missing from the options gives -1 from indexOf, which leaves the box with
    // nothing selected, just as having no view model does.
    m_baseChooser->setCurrentIndex(vm ? int(vm->baseOptions().indexOf(vm->selectedBase())) : -1);
}

void PredictionsView::showTexts() {
    const PredictionsViewModel* vm = viewModel();
    // Server texts, shown as plain text.
    const QString transit = vm ? vm->transitPredictions() : QString();
    const QString health = vm ? vm->healthPredictions() : QString();
    // setPlainText resets the cursor and scroll position, so an unchanged text is left alone. Both
    // change signals lead here, and a new transit text therefore doesn't disturb someone reading
    // the health text.
    if (m_transitText->toPlainText() != transit)
        m_transitText->setPlainText(transit);
    if (m_healthText->toPlainText() != health)
        m_healthText->setPlainText(health);
}

} // namespace nv::ui
