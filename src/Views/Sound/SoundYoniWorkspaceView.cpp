/*
 * Shows the view model's Sound yoni results as cards that wrap inside a vertically scrolling area.
 * The constructor builds the scroll area and the flow layout once, then ties resultsChanged to
 * showResults, which deletes the old cards and makes new ones from the model's current list. The
 * helper card turns one item into a widget and keeps no reference to that item, so changed results
 * reach the screen through a rebuild. The translated and coloured yoni line refills itself inside
 * its card on a theme or language change.
 */
#include "Views/Sound/SoundYoniWorkspaceView.h"

#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Sound/SoundYoniWorkspaceViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Controls/WrappingLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// Server texts are shown as they come, never as markup.
QLabel* serverText(QLabel* label, const std::optional<QString>& text) {
    // QLabel's default format guesses from the content, so a word such as "<b>a</b>" would come
    // out bold. A missing text becomes an empty label, which still keeps its cell in the card.
    label->setTextFormat(Qt::PlainText);
    label->setText(text.value_or(QString()));
    return label;
}

QWidget* card(const SoundYoniItemDto& item) {
    // The frame is returned without a parent; the flow layout that receives it in showResults puts
    // it under the cards widget, which then owns it.
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("SoundYoniCard"));
    frame->setMinimumWidth(SoundYoniWorkspaceView::cardMinimumWidth);
    frame->setMaximumWidth(SoundYoniWorkspaceView::cardMaximumWidth);
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    ThemeBind::background(frame, QStringLiteral("NvControlHoverBrush"), QStringLiteral("NvBorderBrush"), 8);
    auto* stack = new QVBoxLayout(frame);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(6);

    auto* top = new QGridLayout;
    top->setColumnStretch(0, 1);
    QLabel* word = serverText(new WrappingLabel, item.word);
    word->setObjectName(QStringLiteral("Word"));
    ThemeBind::text(word, QStringLiteral("NvFontSizeControl"), QStringLiteral("NvTextPrimaryBrush"), 700);
    top->addWidget(word, 0, 0);
    QLabel* symbol = serverText(new QLabel, item.yoniSymbol);
    symbol->setObjectName(QStringLiteral("YoniSymbol"));
    // The symbol keeps a fixed 24 pixel size, while the other labels take theirs from theme font
    // keys.
    QFont large = symbol->font();
    large.setPixelSize(24);
    symbol->setFont(large);
    top->addWidget(symbol, 0, 1, Qt::AlignTop | Qt::AlignRight);
    stack->addLayout(top);

    QLabel* letters = serverText(new WrappingLabel, item.decomposedLetters);
    letters->setObjectName(QStringLiteral("DecomposedLetters"));
    ThemeBind::text(letters, QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextMutedBrush"));
    stack->addWidget(letters);

    auto* line = new QFrame;
    line->setFixedHeight(1);
    ThemeBind::background(line, QStringLiteral("NvBorderBrush"));
    stack->addWidget(line);

    auto* foot = new QGridLayout;
    foot->setHorizontalSpacing(10);
    foot->setColumnStretch(0, 1);
    // One wrapping text of three runs; only the yoni name comes from the server, escaped here.
    auto* yoni = new WrappingLabel;
    yoni->setObjectName(QStringLiteral("YoniLine"));
    yoni->setTextFormat(Qt::RichText);
    ThemeBind::text(yoni, QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextPrimaryBrush"));
    // The name is captured by value because the lambda runs again long after the item reference
    // has gone. The muted colour is written into the HTML itself, so a new theme needs the text
    // rebuilt just as a new language does.
    auto fillYoni = [yoni, name = item.yoniName.value_or(QString())] {
        const QString muted = ThemeBind::colorText(QStringLiteral("NvTextMutedBrush"));
        // The three-argument arg call fills the places in one pass, so a "%3" inside the
        // translated label is not taken for a place marker, as it could be with chained calls.
        yoni->setText(QStringLiteral("<span style=\"color:%1\">%2 : </span><b>%3</b>")
                          .arg(muted.toHtmlEscaped(),
                               LocalizationService::getString(QStringLiteral("NvString.Marriage.Kuta.Yoni"))
                                   .toHtmlEscaped(),
                               name.toHtmlEscaped()));
    };
    ThemeBind::onEveryTheme(yoni, fillYoni);
    // The label is the connection's context object: when showResults deletes the card, Qt drops
    // the connection, and a later language change cannot reach a dead label.
    QObject::connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, yoni, fillYoni);
    foot->addWidget(yoni, 0, 0);
    // U+03A3 is the capital sigma, so a total weight of 7 reads "Σ=7".
    auto* weight = new QLabel(QStringLiteral("\u03A3=%1").arg(item.totalWeight));
    weight->setObjectName(QStringLiteral("TotalWeight"));
    ThemeBind::text(weight, QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextMutedBrush"));
    foot->addWidget(weight, 0, 1, Qt::AlignVCenter);
    stack->addLayout(foot);
    return frame;
}

} // namespace

SoundYoniWorkspaceView::SoundYoniWorkspaceView(SoundYoniWorkspaceViewModel* viewModel, QWidget* parent)
    : QFrame(parent)
    , m_vm(viewModel) {
    setObjectName(QStringLiteral("SoundYoniWorkspaceView"));
    StyleClasses::add(this, QStringLiteral("mainPanel"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(12, 12, 12, 12);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("CardScroll"));
    // The cards widget follows the width of the viewport, so a narrower window makes the cards
    // wrap; the horizontal bar can therefore stay off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_cards = new QWidget;
    m_cards->setObjectName(QStringLiteral("SoundYoniCards"));
    // The layout must be on m_cards before setWidget hands it to the scroll area, since a
    // QScrollArea does not show a widget whose layout comes later.
    m_flow = new FlowLayout(12, 12, m_cards);
    m_flow->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_cards);
    box->addWidget(scroll);
    connect(m_vm, &SoundYoniWorkspaceViewModel::resultsChanged, this, &SoundYoniWorkspaceView::showResults);
    // The signal reports later changes, so results the model already holds are drawn here, once
    // m_flow exists.
    showResults();
}

void SoundYoniWorkspaceView::showResults() {
    // takeAt returns null once the layout is empty, which ends the loop. A layout item does not
    // own its widget, so both are deleted, and the widget first, because it is reached through the
    // item.
    while (QLayoutItem* item = m_flow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const SoundYoniItemDto& item : m_vm->results())
        m_flow->addWidget(card(item));
}

} // namespace nv::ui
