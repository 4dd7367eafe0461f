/*
 * Builds the dialog in which the user picks a print document from picture cards and filters them
 * by category. The view model holds the options, the chosen category and the result; this code
 * turns its signals into widgets and passes clicks back as commands. A new filtered list rebuilds
 * the cards, every rebuild ends in a restyle, and every restyle ends by fitting the card heights.
 * The dialog ends either through the view model's close request, which keeps its result, or
 * through Cancel, which clears it.
 */
#include "Views/Printing/PrintSelectionWindow.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Printing/PrintSelectionOption.h"
#include "Services/Printing/PrintThumbnailCache.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Printing/PrintSelectionViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/FlowLayout.h"

#include <QButtonGroup>
#include <QFrame>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// Cards keep this width for good, so it also serves to place the PDF chip and to measure how high
// wrapped texts run; the height is only a floor that fitCards may raise.
constexpr int cardWidth = 260;
constexpr int cardHeight = 336;
constexpr double chipOpacity = 0.8;

// Read by position alongside PrintSelectionViewModel::categories(): entry i labels category i, so
// both lists must keep the same order and this one must be at least as long.
const char* const categoryKeys[] = {"NvString.Print.Category.All", "NvString.Print.Category.Horoscope",
                                    "NvString.Print.Category.Kp", "NvString.Print.Category.Specialized",
                                    "NvString.Print.Category.Marriage"};

// Makes a themed label that lets the mouse through, so a click or hover on the text reaches the
// card button beneath it. Plain text keeps any markup in a translation from being interpreted. The
// label starts without a parent; the layout it is added to hands it to its widget.
QLabel* passiveLabel(const QString& key, const QString& fontKey, const QString& brushKey, int weight = 0) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    Bind::text(label, key);
    ThemeBind::text(label, fontKey, brushKey, weight);
    return label;
}

// A sheet with its corner folded and an arrow pointing down out of it: "save as a document".
QIcon pdfIcon(const QColor& ink) {
    // Drawn on 24 pixels but in 12-unit coordinates, because of the scale by 2: the 1.1 pen
    // becomes 2.2 pixels wide and x = 10 lands on pixel 20. The chip shows the icon at 12 by 12,
    // which leaves spare detail for dense screens.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    QPen pen(ink, 1.1);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    QPainterPath sheet;
    sheet.moveTo(2.5, 1);
    sheet.lineTo(7.5, 1);
    sheet.lineTo(10, 3.5);
    sheet.lineTo(10, 11);
    sheet.lineTo(2.5, 11);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.drawLine(QPointF(6.25, 4), QPointF(6.25, 8.6));
    p.drawLine(QPointF(4.4, 6.9), QPointF(6.25, 8.7));
    p.drawLine(QPointF(8.1, 6.9), QPointF(6.25, 8.7));
    return QIcon(pixmap);
}

PrintSelectionWindow::ThumbnailSource& thumbnailSource() {
    // One source shared by all windows of this class, created on first use. While it is empty,
    // buildCard falls back to PrintThumbnailCache.
    static PrintSelectionWindow::ThumbnailSource source;
    return source;
}

} // namespace

// Takes effect for cards built afterwards; cards already on screen keep their pictures until the
// next rebuild.
void PrintSelectionWindow::setThumbnailSource(ThumbnailSource source) {
    thumbnailSource() = std::move(source);
}

PrintSelectionWindow::PrintSelectionWindow(AppModule module, std::optional<AppTab> tab,
                                           std::optional<PrintDocumentType> preferred, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PrintSelectionWindow"));
    Bind::windowTitle(this, QStringLiteral("NvString.Print.SelectionTitle"));
    resize(960, 700);
    setMinimumSize(840, 580);
    // Must exist before the header and the cards are built, as both attach their clicks to its
    // commands. The dialog is its parent and deletes it.
    m_viewModel = new PrintSelectionViewModel(module, tab, preferred, this);

    // The window's own sheet is the theme's; this one's sheet sits on a frame inside it.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_root = new QWidget(this);
    m_root->setObjectName(QStringLiteral("PrintSelectionRoot"));
    m_root->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(m_root);
    auto* dock = new QVBoxLayout(m_root);
    dock->setContentsMargins(0, 0, 0, 0);
    dock->setSpacing(0);
    dock->addWidget(buildHeader());

    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("CardScroller"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    m_cardHost = new QWidget;
    m_cardHost->setObjectName(QStringLiteral("CardHost"));
    m_cardFlow = new FlowLayout(14, 14, m_cardHost);
    m_cardFlow->setContentsMargins(16, 16, 16, 16);
    // The host's height depends on its width because the cards wrap. Three cards in a row take 3 ×
    // 260 + 2 × 14 + 2 × 16 = 840, the window's minimum width, before a scroll bar takes its
    // share.
    QSizePolicy wrap(QSizePolicy::Preferred, QSizePolicy::Preferred);
    wrap.setHeightForWidth(true);
    m_cardHost->setSizePolicy(wrap);
    scroller->setWidget(m_cardHost);
    dock->addWidget(scroller, 1);
    dock->addWidget(buildFooter());

    connect(m_viewModel, &PrintSelectionViewModel::filteredOptionsChanged, this,
            &PrintSelectionWindow::rebuildCards);
    connect(m_viewModel, &PrintSelectionViewModel::selectedCategoryChanged, this,
            &PrintSelectionWindow::syncCategoryToggles);
    connect(m_viewModel, &PrintSelectionViewModel::closeRequested, this, [this] {
        // The result is copied before done(), so whoever is waking from the dialog's end already
        // finds the selection in place.
        m_selection = m_viewModel->result();
        done(QDialog::Accepted);
    });
    // The signals connected above only report later changes, so the first cards and the first
    // checked category are set by hand. The root widget, the card layout and the toggles must all
    // exist by now.
    rebuildCards();
    syncCategoryToggles();
    ThemeBind::onEveryTheme(this, [this] { restyle(); });
    // Queued: the cards' texts are relabelled by their own bindings first.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            &PrintSelectionWindow::fitCards, Qt::QueuedConnection);
}

PrintSelectionWindow::~PrintSelectionWindow() = default;

QWidget* PrintSelectionWindow::buildHeader() {
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("SelectionHeader"));
    auto* rows = new QVBoxLayout(header);
    rows->setContentsMargins(16, 12, 16, 12);
    rows->setSpacing(10);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(passiveLabel(QStringLiteral("NvString.Print.SelectionTitle"),
                                   QStringLiteral("NvFontSizeSectionTitle"),
                                   QStringLiteral("NvTextPrimaryBrush"), 600));
    titles->addWidget(passiveLabel(QStringLiteral("NvString.Print.SelectionSubtitle"),
                                   QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextMutedBrush")));
    rows->addLayout(titles);

    auto* toggles = new QWidget;
    toggles->setObjectName(QStringLiteral("CategoryToggles"));
    QSizePolicy wrap(QSizePolicy::Preferred, QSizePolicy::Preferred);
    wrap.setHeightForWidth(true);
    toggles->setSizePolicy(wrap);
    auto* flow = new FlowLayout(8, 6, toggles);
    // The group is exclusive by default, so checking one category unchecks the one before.
    auto* group = new QButtonGroup(toggles);
    const QStringList& ids = PrintSelectionViewModel::categories();
    for (int i = 0; i < ids.size(); ++i) {
        auto* toggle = new QRadioButton;
        toggle->setObjectName(QStringLiteral("Category_") + ids.at(i));
        StyleClasses::add(toggle, QStringLiteral("NvSegmentedRadioButton"));
        // A button reads "&" as the mark of its access key; "Chakras & Specialized" keeps its "&".
        const QString key = QString::fromLatin1(categoryKeys[i]);
        // Captures the button and key by value because it runs again at every language change,
        // long after this loop. The button is also the connection's context, so the connection
        // ends with it.
        const auto relabel = [toggle, key] {
            toggle->setText(LocalizationService::getString(key).replace(u'&', QStringLiteral("&&")));
        };
        relabel();
        connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, toggle, relabel);
        group->addButton(toggle);
        flow->addWidget(toggle);
        const QString id = ids.at(i);
        // Listens to clicked, not toggled: clicked comes from the user, while the setChecked calls
        // in syncCategoryToggles do not emit it and so cannot send the command back to the view
        // model.
        connect(toggle, &QRadioButton::clicked, this,
                [this, id] { m_viewModel->selectCategoryCommand()->execute(id); });
        m_categoryToggles << toggle;
    }
    rows->addWidget(toggles);
    return header;
}

QWidget* PrintSelectionWindow::buildFooter() {
    auto* footer = new QFrame;
    footer->setObjectName(QStringLiteral("SelectionFooter"));
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 10, 16, 10);
    auto* hint = passiveLabel(QStringLiteral("NvString.Print.SelectionHint"),
                              QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextMutedBrush"));
    hint->setWordWrap(true);
    row->addWidget(hint, 1);
    auto* cancel = new QPushButton;
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // Push buttons in a dialog are auto-default, which lets Enter press them; switched off here so
    // that Enter does not cancel the dialog by default.
    cancel->setAutoDefault(false);
    cancel->setMinimumHeight(36);
    Bind::text(cancel, QStringLiteral("NvString.Action.Cancel"));
    connect(cancel, &QPushButton::clicked, this, &PrintSelectionWindow::cancelClick);
    row->addWidget(cancel);
    return footer;
}

void PrintSelectionWindow::cancelClick() {
    // Cleared before done(), so a caller who reads the selection after a cancel finds none.
    m_selection.reset();
    done(QDialog::Rejected);
}

QList<QPushButton*> PrintSelectionWindow::cards() const {
    return m_cards;
}

// Builds one card for the option at `tableIndex` in PrintSelectionOption::all(), which must be a
// valid position there. Both commands receive that index, not the card's place on screen: if a
// filter leaves option 3 as the first card, it still sends 3.
QPushButton* PrintSelectionWindow::buildCard(int tableIndex) {
    const PrintSelectionOption& option = PrintSelectionOption::all().at(tableIndex);
    auto* card = new QPushButton;
    card->setObjectName(QStringLiteral("PrintCard_") + option.layoutKind);
    StyleClasses::set(card, {QStringLiteral("rowButton"), QStringLiteral("printCard")});
    // Of the 336 pixels, 28 go to the margins, 196 to the picture row and 14 to the two gaps,
    // which leaves 98 for the title, badge and description.
    card->setFixedSize(cardWidth, cardHeight); // grown by fitCards when its texts need more
    card->setCursor(Qt::PointingHandCursor);
    card->setAutoDefault(false);
    Bind::toolTip(card, QStringLiteral("NvString.Print.CardPreviewTip"));
    Bind::command(card, m_viewModel->previewOptionCommand(), tableIndex);

    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(14, 14, 14, 14);
    rows->setSpacing(0);

    auto* pictureRow = new QWidget;
    // Covers the paper label inside as well, so clicks on the picture press the card.
    pictureRow->setAttribute(Qt::WA_TransparentForMouseEvents);
    pictureRow->setFixedHeight(196);
    auto* pictureLayout = new QHBoxLayout(pictureRow);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    auto* paper = new QLabel;
    paper->setObjectName(QStringLiteral("ThumbPaper"));
    StyleClasses::add(paper, QStringLiteral("thumbPaper"));
    // Both shapes fit the space inside the margins, 232 wide and 196 high, and have sides close to
    // 1.41 to 1, upright or lying.
    const QSize frame = option.isLandscape() ? QSize(228, 162) : QSize(134, 190);
    paper->setFixedSize(frame);
    paper->setAlignment(Qt::AlignCenter);
    const std::optional<QImage> picture = thumbnailSource()
                                              ? thumbnailSource()(option.layoutKind)
                                              : PrintThumbnailCache::thumbnail(option.layoutKind);
    // The picture is stretched to fill the frame without regard to its own proportions. With no
    // picture the label stays as a blank white sheet.
    if (picture) {
        paper->setScaledContents(true);
        paper->setPixmap(QPixmap::fromImage(*picture));
    }
    auto* shadow = new QGraphicsDropShadowEffect(paper);
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(4);
    shadow->setColor(QColor(0, 0, 0, 0x33));
    paper->setGraphicsEffect(shadow);
    pictureLayout->addWidget(paper, 0, Qt::AlignCenter);
    rows->addWidget(pictureRow);

    rows->addSpacing(10);
    auto* title = passiveLabel(option.titleKey, QStringLiteral("NvFontSizeControl"),
                               QStringLiteral("NvTextPrimaryBrush"), 600);
    title->setObjectName(QStringLiteral("CardTitle"));
    // A title longer than the card takes a second line (fitCards makes every card taller), never cut.
    title->setWordWrap(true);
    Bind::toolTip(title, option.titleKey);
    rows->addWidget(title);
    rows->addSpacing(4);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    auto* chip = new QFrame;
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    StyleClasses::add(chip, QStringLiteral("methodChip"));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(0, 0, 0, 0);
    auto* badge = passiveLabel(option.layoutBadgeKey, {}, {});
    badge->setObjectName(QStringLiteral("CardBadge"));
    badge->setWordWrap(true);
    chipRow->addWidget(badge);
    auto* subtitle = passiveLabel(option.subtitleKey, QStringLiteral("NvFontSizeDense"),
                                  QStringLiteral("NvTextMutedBrush"));
    subtitle->setObjectName(QStringLiteral("CardSubtitle"));
    subtitle->setWordWrap(true);
    subtitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A description longer than the room left makes every card taller (fitCards), never cut.
    subtitle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(chip, 0, Qt::AlignLeft);
    texts->addWidget(subtitle, 1);
    bottom->addLayout(texts);
    rows->addLayout(bottom, 1);

    // Over the card's corner, outside its layout, so it takes its own clicks.
    auto* pdf = new QToolButton(card);
    pdf->setObjectName(QStringLiteral("PdfChip"));
    StyleClasses::add(pdf, QStringLiteral("pdfChip"));
    pdf->setText(QStringLiteral("PDF"));
    pdf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    pdf->setIconSize(QSize(12, 12));
    pdf->setCursor(Qt::PointingHandCursor);
    Bind::toolTip(pdf, QStringLiteral("NvString.Menu.ExportPdf"));
    // The card itself previews; this chip exports the same option.
    Bind::command(pdf, m_viewModel->exportOptionCommand(), tableIndex);
    pdf->adjustSize();
    // Keeps the chip's right edge 10 pixels from the card's: a chip 60 wide goes to x = 260 - 60 -
    // 10 = 190. restyle repeats this whenever the chip's font or icon may have changed its width.
    pdf->move(cardWidth - pdf->width() - 10, 10);
    pdf->raise();
    // Half-hidden until the pointer comes, so the card's picture shows through it.
    auto* fade = new QGraphicsOpacityEffect(pdf);
    fade->setOpacity(chipOpacity);
    pdf->setGraphicsEffect(fade);
    pdf->installEventFilter(this);
    return card;
}

// Throws away the old cards and builds one for each filtered option, in the view model's order.
// The list of pointers is emptied along with the deletes, since restyle and fitCards walk it.
void PrintSelectionWindow::rebuildCards() {
    for (QPushButton* card : std::as_const(m_cards))
        delete card;
    m_cards.clear();
    const QList<PrintSelectionOption>& all = PrintSelectionOption::all();
    for (const PrintSelectionOption& option : m_viewModel->filteredOptions()) {
        // Turns the option back into its position in the full table, so every filtered option has
        // to be found there; indexOf gives -1 for one that is not.
        QPushButton* card = buildCard(static_cast<int>(all.indexOf(option)));
        m_cardFlow->addWidget(card);
        m_cards << card;
    }
    // New cards have no chip icon, themed chip font or common height until this has run.
    restyle();
}

// Checks the button of the selected category. An exclusive group ignores unchecking its checked
// button, so the false calls do nothing to it; the old button gives way when the loop reaches the
// new one. If no id matches, the old one stays checked.
void PrintSelectionWindow::syncCategoryToggles() {
    const QStringList& ids = PrintSelectionViewModel::categories();
    for (int i = 0; i < m_categoryToggles.size(); ++i)
        m_categoryToggles.at(i)->setChecked(ids.at(i) == m_viewModel->selectedCategory());
}

// Applies the current theme's colours and sizes to the window. The style sheet reaches all widgets
// below the root by name or nvClass, but the chip's icon is painted in a fixed colour and its font
// is set in pixels, so both are renewed card by card.
void PrintSelectionWindow::restyle() {
    const auto c = [](const char* key) { return ThemeBind::colorText(QString::fromLatin1(key)); };
    // The order of the arg() values sets the numbers: the third, NvSubtleBorderBrush, is %3
    // wherever it appears. A new colour therefore belongs at the end, or every later number
    // shifts. The thumbnail paper is white in every theme.
    m_root->setStyleSheet(
        QStringLiteral(
            "QWidget#PrintSelectionRoot, QWidget#CardHost { background: %1; }"
            "QFrame#SelectionHeader { background: %2; border: none; border-bottom: 1px solid %3; }"
            "QFrame#SelectionFooter { background: %2; border: none; border-top: 1px solid %3; }"
            "QPushButton[nvClass~=\"printCard\"] { background: %4; border: 1.5px solid %3; border-radius: "
            "8px; "
            "padding: 0px; text-align: left; }"
            "QPushButton[nvClass~=\"printCard\"]:hover { background: %5; border-color: %6; }"
            "QLabel[nvClass~=\"thumbPaper\"] { background: #FFFFFF; border: 1px solid %7; border-radius: "
            "4px; }"
            "QToolButton[nvClass~=\"pdfChip\"] { padding: 3px 6px; border: 1px solid %3; border-radius: 6px; "
            "background: %1; color: %8; }"
            "QToolButton[nvClass~=\"pdfChip\"]:hover { border-color: %6; color: %6; }"
            "QPushButton#CancelButton { padding: 6px 14px; }")
            .arg(c("NvMainBackgroundBrush"), c("NvPanelHeaderBrush"), c("NvSubtleBorderBrush"),
                 c("NvChromeBackgroundBrush"), c("NvControlHoverBrush"), c("NvAccentBrush"),
                 c("NvBorderBrush"), c("NvTextPrimaryBrush")));
    const QColor ink(ThemeBind::colorText(QStringLiteral("NvTextPrimaryBrush")));
    for (QPushButton* card : std::as_const(m_cards))
        if (auto* pdf = card->findChild<QToolButton*>(QStringLiteral("PdfChip"))) {
            pdf->setIcon(pdfIcon(ink));
            QFont font = pdf->font();
            font.setPixelSize(qRound(UiThemeManager::fontSize(QStringLiteral("NvFontSizeDense"))));
            pdf->setFont(font);
            // Resized only after the icon and font are set, then moved, because the position is
            // worked out from the new width.
            pdf->adjustSize();
            pdf->move(cardWidth - pdf->width() - 10, 10);
        }
    // Comes last because the style sheet and the fonts decide how much room the texts take.
    fitCards();
}

void PrintSelectionWindow::fitCards() {
    // All cards keep one height, the tallest their title and description need in this language and
    // text size, and never less than the designed height.
    int height = cardHeight;
    // Measuring starts from the designed height, not the present one, so cards can shrink again.
    // If the cards need 310 and 352, all become 352; if another language needs at most 320, all
    // return to 336.
    for (QPushButton* card : std::as_const(m_cards)) {
        QLayout* rows = card->layout();
        // Drops the layout's cached sizes, so the measure below reflects the current texts and
        // fonts.
        rows->invalidate();
        // Wrapped labels grow taller as they get narrower, so the height is asked for at the
        // card's fixed width; the plain minimum serves only a layout without such labels.
        height = std::max(height, rows->hasHeightForWidth() ? rows->totalHeightForWidth(cardWidth)
                                                              : rows->totalMinimumSize().height());
    }
    for (QPushButton* card : std::as_const(m_cards))
        card->setFixedHeight(height);
}

// Makes a PDF chip fully opaque while the pointer is on it and returns it to 0.8 when it leaves.
// Objects without an opacity effect are left alone, and the event always goes on to the base
// class, so the chip's own hover look still works.
bool PrintSelectionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        if (auto* chip = qobject_cast<QWidget*>(watched))
            if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(chip->graphicsEffect()))
                fade->setOpacity(event->type() == QEvent::Enter ? 1.0 : chipOpacity);
    return QDialog::eventFilter(watched, event);
}

} // namespace nv::ui
