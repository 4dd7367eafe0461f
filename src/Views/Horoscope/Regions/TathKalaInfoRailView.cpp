/*
 * Fills a side rail with the details of the chart's moment: a head with badge, name, date and
 * place, and below it a scrolling body with the time and titled sections of keys and values. The
 * head and the time are fixed labels bound to the view model. The sections vary in number and
 * length, so rebuildSections throws the old ones away and creates new ones whenever the watch on
 * the name calls it. KeyLabel works out the width of the key column from the text and font.
 */
#include "Views/Horoscope/Regions/TathKalaInfoRailView.h"

#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/ColumnScrollArea.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/WrappingLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace nv::ui {

namespace {

constexpr int badgeSize = 36;
constexpr int labelMaxWidth = 160;

// The look comes from the style class alone; the caller adds the layout and the contents.
QFrame* panelHead(QWidget* parent) {
    auto* head = new QFrame(parent);
    StyleClasses::add(head, QStringLiteral("panelHead"));
    return head;
}

// Server text, shown as it came.
WrappingLabel* plainWrapping(const QString& text, const char* styleClass, QWidget* parent) {
    auto* label = new WrappingLabel(QString(), parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    StyleClasses::add(label, QLatin1String(styleClass));
    return label;
}

/// A rail's key: on one line when it fits within the column's 160 pixels, else wrapped within them, and
/// never narrower than its longest word. Measured in the font it is drawn in whenever asked, so a larger
/// text size or a switch of language never leaves it cut.
class KeyLabel : public WrappingLabel {
public:
    explicit KeyLabel(QWidget* parent)
        : WrappingLabel(QString(), parent) {
        // The width is fixed to the hint, so the label neither grows nor shrinks with the rail.
        // Height for width has to be switched on in the policy for layouts to ask how tall the
        // wrapped text is.
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // The height is worked out for the very width that is reported, so a wrapped key asks for all
    // of its lines.
    [[nodiscard]] QSize sizeHint() const override { return {keyWidth(), heightForWidth(keyWidth())}; }
    // Equal to the size hint, so a layout cannot squeeze the key below its longest word.
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

private:
    [[nodiscard]] int keyWidth() const {
        const QFontMetrics metrics = fontMetrics();
        const QMargins margins = contentsMargins();
        // The contents margins count once per side and the label's own margin on both sides.
        const int frame = margins.left() + margins.right() + 2 * margin();
        int longestWord = 0;
        // Only spaces separate words here, so parts joined by a no-break space or a hyphen are
        // measured as one word.
        for (const QString& word : text().split(u' ', Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
        // With a frame of 4, a text of 100 gives 104 and stays on one line. A text of 200 with a
        // longest word of 90 gives 160 and wraps, while a longest word of 180 gives 184, as the
        // word outweighs the limit. An empty text leaves just the frame.
        return std::max(std::min(labelMaxWidth, metrics.horizontalAdvance(text()) + frame), longestWord + frame);
    }
};

} // namespace

TathKalaInfoRailView::TathKalaInfoRailView(TathKalaViewModel* viewModel, QWidget* parent)
    : QFrame(parent)
    , m_viewModel(viewModel) {
    setObjectName(QStringLiteral("TathKalaInfoRailView"));
    StyleClasses::add(this, QStringLiteral("mainPanel"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // The head: badge, then name, date and place. The name, which the user types, is cut with an
    // ellipsis; the date and the place wrap onto more lines in a narrow rail and read whole.
    QFrame* head = panelHead(this);
    head->setObjectName(QStringLiteral("RailHead"));
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(10);
    m_badge = new QLabel(head);
    m_badge->setObjectName(QStringLiteral("Badge"));
    m_badge->setFixedSize(badgeSize, badgeSize);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setTextFormat(Qt::PlainText);
    // The sheet holds colors and a font size as plain values, so it is made anew for every theme.
    // The label is captured by value because the function runs again after the constructor has
    // ended.
    ThemeBind::onEveryTheme(m_badge, [badge = m_badge] {
        badge->setStyleSheet(QStringLiteral("#Badge { background: %1; color: %2; border-radius: %3px; "
                                            "font-size: %4px; font-weight: 700; padding: 0px; }")
                                 .arg(ThemeBind::colorText(QStringLiteral("NvAccentBrush")),
                                      ThemeBind::colorText(QStringLiteral("NvTextOnAccentBrush")))
                                 .arg(badgeSize / 2)
                                 .arg(UiThemeManager::fontSize(QStringLiteral("NvFontSizeControl"))));
    });
    headRow->addWidget(m_badge, 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    m_name = new ElidedLabel(head);
    m_name->setObjectName(QStringLiteral("NameText"));
    ThemeBind::text(m_name, QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextPrimaryBrush"), 600);
    m_date = new ElidedLabel(head);
    m_date->setObjectName(QStringLiteral("DateText"));
    StyleClasses::add(m_date, QStringLiteral("kvKey"));
    m_place = new ElidedLabel(head);
    m_place->setObjectName(QStringLiteral("PlaceText"));
    StyleClasses::add(m_place, QStringLiteral("kvKey"));
    for (ElidedLabel* text : {m_name, m_date, m_place}) {
        text->setTextFormat(Qt::PlainText);
        text->setWrapsBeforeEliding(text != m_name);
        names->addWidget(text);
    }
    // The names take all the width the badge leaves, which is what gives the date and place room
    // before they wrap.
    headRow->addLayout(names, 1);
    headRow->setAlignment(names, Qt::AlignVCenter);
    root->addWidget(head);

    // The body: the "Chart" bar with the time, then the sections.
    // As wide as the sections' labels and values need: the dashboard gives the rail that room.
    auto* scroller = new ColumnScrollArea(this);
    scroller->setObjectName(QStringLiteral("RailBody"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Created without a parent, since the scroll area receives it through setWidget once its
    // contents are in place.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("RailContent"));
    auto* bodyRows = new QVBoxLayout(body);
    bodyRows->setContentsMargins(0, 0, 0, 0);
    bodyRows->setSpacing(0);
    QFrame* chartBar = panelHead(body);
    chartBar->setObjectName(QStringLiteral("ChartBar"));
    auto* chartRow = new QHBoxLayout(chartBar);
    chartRow->setContentsMargins(0, 0, 0, 0);
    auto* chartTitle = new QLabel(chartBar);
    chartTitle->setObjectName(QStringLiteral("ChartTitle"));
    StyleClasses::add(chartTitle, QStringLiteral("panelHeadLabel"));
    Bind::text(chartTitle, QStringLiteral("NvString.Main.ChartSection"));
    chartRow->addWidget(chartTitle);
    // The stretch pushes the time to the right edge, away from the title.
    chartRow->addStretch(1);
    m_time = new QLabel(chartBar);
    m_time->setObjectName(QStringLiteral("TimeText"));
    m_time->setTextFormat(Qt::PlainText);
    StyleClasses::add(m_time, QStringLiteral("kvKey"));
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    chartRow->addWidget(m_time);
    bodyRows->addWidget(chartBar);
    // The sections get a container of their own, so rebuildSections can empty its layout without
    // touching the chart bar or the stretch below.
    m_sections = new QWidget(body);
    m_sections->setObjectName(QStringLiteral("SectionList"));
    m_sectionRows = new QVBoxLayout(m_sections);
    m_sectionRows->setContentsMargins(0, 0, 0, 0);
    m_sectionRows->setSpacing(0);
    bodyRows->addWidget(m_sections);
    // When the sections are shorter than the rail, the spare height stays beneath them.
    bodyRows->addStretch(1);
    scroller->setWidget(body);
    root->addWidget(scroller, 1);

    Bind::oneWay(viewModel, "infoRailInitial", m_badge, "text");
    Bind::oneWay(viewModel, "infoRailName", m_name, "text");
    Bind::oneWay(viewModel, "infoRailDate", m_date, "text");
    Bind::oneWay(viewModel, "infoRailPlace", m_place, "text");
    Bind::oneWay(viewModel, "infoRailTime", m_time, "text");
    // The sections have no binding of their own and are read when the name is reported, so the
    // view model must have them ready by then.
    Bind::watch(viewModel, "infoRailName", this, [this] { rebuildSections(); });
}

// Replaces every section block with new ones made from the view model's present list.
void TathKalaInfoRailView::rebuildSections() {
    // takeAt hands over the layout item but leaves its widget alive, so both are deleted. Deleting
    // a block also deletes the labels and layouts inside it. The loop ends when takeAt returns
    // null for the empty layout.
    while (QLayoutItem* item = m_sectionRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Checked after the clearing, so a rail whose view model is gone ends up empty and does not
    // keep old sections.
    if (!m_viewModel)
        return;
    for (const MainInfoSection& section : m_viewModel->infoRailSections()) {
        auto* block = new QWidget(m_sections);
        auto* blockRows = new QVBoxLayout(block);
        blockRows->setContentsMargins(0, 0, 0, 0);
        blockRows->setSpacing(0);
        QFrame* head = panelHead(block);
        auto* headRow = new QHBoxLayout(head);
        headRow->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(head);
        title->setTextFormat(Qt::PlainText);
        // A section without a title still gets its bar, with no text in it.
        title->setText(section.title.value_or(QString()));
        StyleClasses::add(title, QStringLiteral("panelHeadLabel"));
        headRow->addWidget(title);
        blockRows->addWidget(head);

        auto* items = new QGridLayout;
        items->setContentsMargins(12, 6, 12, 6);
        items->setHorizontalSpacing(8);
        items->setVerticalSpacing(4);
        // The key column keeps the width its labels ask for, and the values take the rest.
        items->setColumnStretch(1, 1);
        int row = 0;
        // A section whose items are absent is treated like one with an empty list: its bar appears
        // with nothing under it.
        for (const MainInfoItem& item : section.items.value_or(QList<MainInfoItem>())) {
            auto* label = new KeyLabel(block);
            label->setTextFormat(Qt::PlainText);
            label->setText(item.label.value_or(QString()));
            StyleClasses::add(label, QStringLiteral("kvKey"));
            WrappingLabel* value = plainWrapping(item.value.value_or(QString()), "kvValue", block);
            // Both cells sit at the top, so a short key stays level with the first line of a value
            // that wraps.
            items->addWidget(label, row, 0, Qt::AlignTop);
            items->addWidget(value, row, 1, Qt::AlignTop);
            ++row;
        }
        blockRows->addLayout(items);
        // Adding the block at the end keeps the sections in the view model's order and passes it
        // to the layout that the next rebuild empties.
        m_sectionRows->addWidget(block);
    }
}

} // namespace nv::ui
