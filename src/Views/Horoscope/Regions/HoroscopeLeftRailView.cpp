#include "Views/Horoscope/Regions/HoroscopeLeftRailView.h"

#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/ColumnScrollArea.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/WrappingLabel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace nv::ui {

namespace {

constexpr int labelMaximumWidth = 160;

ElidedLabel* kvKey() {
    auto* label = new ElidedLabel;
    label->setTextFormat(Qt::PlainText);
    StyleClasses::set(label, {QStringLiteral("kvKey")});
    return label;
}

WrappingLabel* wrapped(const QString& text, const QString& styleClass) {
    auto* label = new WrappingLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    StyleClasses::set(label, {styleClass});
    return label;
}

/// One label and its value; each row sizes its own label column. Where the rail is too narrow for the
/// label beside the value's longest word, the value takes a line of its own below the label, so neither
/// is cut at the rail's edge.
class ItemRow : public QWidget {
public:
    explicit ItemRow(const MainInfoItem& item) {
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 2, 0, 2);
        m_layout->setSpacing(8);
        m_label = wrapped(item.label.value_or(QString()), QStringLiteral("kvKey"));
        m_label->setMaximumWidth(labelMaximumWidth);
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_value = wrapped(item.value.value_or(QString()), QStringLiteral("kvValue"));
        m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_layout->addWidget(m_label, 0);
        m_layout->addWidget(m_value, 1);
        // The side-by-side minimum would hold the row wider than a narrow rail: minimumSizeHint says what
        // the row needs once stacked.
        m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    }

    /// Shows another item in the same labels (a new language, a new chart).
    void show(const MainInfoItem& item) {
        m_label->setText(item.label.value_or(QString()));
        m_value->setText(item.value.value_or(QString()));
        if (width() > 0)
            arrange();
    }

    [[nodiscard]] QSize minimumSizeHint() const override {
        // Stacked, the row needs only its widest word.
        return {std::max(measure(m_label, m_labelMeasure).widestWord,
                         measure(m_value, m_valueMeasure).widestWord),
                QWidget::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        arrange();
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            m_labelMeasure.reset();
            m_valueMeasure.reset();
        }
        QWidget::changeEvent(event);
    }

private:
    /// A label's text measured word by word and, once asked, whole, in the font it was measured in.
    struct Measure {
        QString text;
        QFont font;
        int widestWord = 0;
        std::optional<int> whole;
    };

    // The rail's layout asks every row for its least size, and resizes it, many times a pass: the
    // texts are shaped again only once they, or the font they are drawn in, change.
    static Measure& measure(const QLabel* label, std::optional<Measure>& kept) {
        if (kept && kept->text == label->text() && kept->font == label->font())
            return *kept;
        const QFontMetrics metrics = label->fontMetrics();
        int widest = 0;
        for (const QString& word : label->text().split(u' ', Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        kept = Measure{label->text(), label->font(), widest, std::nullopt};
        return *kept;
    }

    void arrange() {
        Measure& label = measure(m_label, m_labelMeasure);
        if (!label.whole)
            label.whole = m_label->fontMetrics().horizontalAdvance(label.text);
        const int beside =
            std::min(labelMaximumWidth, *label.whole) + 8 + measure(m_value, m_valueMeasure).widestWord;
        // The rail's scroll bar keeps its room whether shown or not, so the width, and with it this
        // choice, does not depend on the rows above or on what the rail showed before.
        const bool stack = width() < beside;
        if (stack == (m_layout->direction() == QBoxLayout::TopToBottom))
            return;
        m_layout->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        m_layout->setSpacing(stack ? 0 : 8);
    }

    QBoxLayout* m_layout = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_value = nullptr;
    mutable std::optional<Measure> m_labelMeasure;
    mutable std::optional<Measure> m_valueMeasure;
};

/// A section: its head band, then its items, if any.
class SectionWidget : public QWidget {
public:
    explicit SectionWidget(const MainInfoSection& section) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        WidgetFrame::HeadBand head = WidgetFrame::makeHeadBand();
        m_title = head.label;
        m_title->setTextFormat(Qt::PlainText);
        m_title->setText(section.title.value_or(QString()));
        column->addWidget(head.band);
        const QList<MainInfoItem> items = section.items.value_or(QList<MainInfoItem>());
        if (items.isEmpty())
            return;
        auto* list = new QWidget;
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(12, 6, 12, 6);
        rows->setSpacing(0);
        for (const MainInfoItem& item : items) {
            auto* row = new ItemRow(item);
            rows->addWidget(row);
            m_rows << row;
        }
        column->addWidget(list);
    }

    /// Whether `section` has as many items as this one shows, so its texts can take their places.
    [[nodiscard]] bool fits(const MainInfoSection& section) const {
        return section.items.value_or(QList<MainInfoItem>()).size() == m_rows.size();
    }
    void show(const MainInfoSection& section) {
        m_title->setText(section.title.value_or(QString()));
        const QList<MainInfoItem> items = section.items.value_or(QList<MainInfoItem>());
        for (int i = 0; i < m_rows.size(); ++i)
            m_rows.at(i)->show(items.at(i));
    }

private:
    ElidedLabel* m_title = nullptr;
    QList<ItemRow*> m_rows;
};

} // namespace

HoroscopeLeftRailView::HoroscopeLeftRailView(QWidget* parent)
    : WidgetFrame(parent) {
    setObjectName(QStringLiteral("HoroscopeLeftRailView"));

    HeadBand identity = makeHeadBand();
    m_identity = identity.band;
    m_identity->setObjectName(QStringLiteral("IdentityBand"));
    // The band's label is not used: the name, date and place stand in a column of their own.
    identity.row->removeWidget(identity.label);
    delete identity.label;
    identity.row->setSpacing(0);

    // The circle and the letter are two widgets: each theme binding owns its widget's style sheet.
    auto* circle = new QFrame;
    circle->setObjectName(QStringLiteral("BadgeCircle"));
    circle->setFixedSize(36, 36);
    ThemeBind::background(circle, QStringLiteral("NvAccentBrush"), {}, 18);
    auto* circleLayout = new QVBoxLayout(circle);
    circleLayout->setContentsMargins(0, 0, 0, 0);
    m_badge = new QLabel;
    m_badge->setObjectName(QStringLiteral("Badge"));
    m_badge->setTextFormat(Qt::PlainText);
    m_badge->setAlignment(Qt::AlignCenter);
    ThemeBind::text(m_badge, QStringLiteral("NvFontSizeControl"), QStringLiteral("NvTextOnAccentBrush"), 700);
    circleLayout->addWidget(m_badge);
    identity.row->addWidget(circle, 0, Qt::AlignVCenter);
    identity.row->addSpacing(10);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    m_name = new ElidedLabel;
    m_name->setObjectName(QStringLiteral("BirthName"));
    m_name->setTextFormat(Qt::PlainText);
    ThemeBind::text(m_name, QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextPrimaryBrush"), 600);
    // The date and the place wrap onto more lines in a narrow rail rather than end in an ellipsis.
    m_date = wrapped(QString(), QStringLiteral("kvKey"));
    m_date->setObjectName(QStringLiteral("BirthDate"));
    m_place = wrapped(QString(), QStringLiteral("kvKey"));
    m_place->setObjectName(QStringLiteral("BirthPlace"));
    lines->addWidget(m_name);
    lines->addWidget(m_date);
    lines->addWidget(m_place);
    identity.row->addLayout(lines, 1);
    column()->addWidget(m_identity);

    // As wide as the rail's labels and values need: the dashboard gives the rail that room.
    m_scroll = new ColumnScrollArea;
    m_scroll->setObjectName(QStringLiteral("RailScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Always there, so the rows never change width as it would come and go, each time wrapping again.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("RailContent"));
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // Placed while still empty: the scroll area sizes what it takes at once, and the labels, measured here
    // before the rail stands under the window's sheet, would load a font and polish for nothing.
    m_scroll->setWidget(content);

    HeadBand chart = makeHeadBand(QStringLiteral("NvString.Main.ChartSection"));
    m_chartBand = chart.band;
    m_chartBand->setObjectName(QStringLiteral("ChartBand"));
    m_time = kvKey();
    m_time->setObjectName(QStringLiteral("BirthTime"));
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    chart.row->addWidget(m_time, 0);
    stack->addWidget(m_chartBand);

    m_sections = new QWidget;
    m_sections->setObjectName(QStringLiteral("RailSections"));
    m_sectionList = new QVBoxLayout(m_sections);
    m_sectionList->setContentsMargins(0, 0, 0, 0);
    m_sectionList->setSpacing(0);
    stack->addWidget(m_sections);
    stack->addStretch(1);
    // The scroll area shows the panel behind it.
    m_scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    column()->addWidget(m_scroll, 1);
}

void HoroscopeLeftRailView::setViewModel(MainHoroscopeViewModel* viewModel) {
    delete m_binding;
    m_binding = nullptr;
    m_viewModel = viewModel;
    if (!viewModel)
        return;
    m_binding = new QObject(this);
    connect(viewModel, &MainHoroscopeViewModel::birthChanged, m_binding, [this] { showBirth(); });
    connect(viewModel, &ViewModelBase::propertyChanged, m_binding, [this](const QString& name) {
        if (name == QLatin1String("LeftRailSections"))
            showSections();
    });
    showBirth();
    showSections();
}

void HoroscopeLeftRailView::showBirth() {
    MainHoroscopeViewModel* vm = m_viewModel;
    if (!vm)
        return;
    m_badge->setText(vm->birthInitial());
    m_name->setText(vm->birthName());
    m_date->setText(vm->birthDate());
    m_place->setText(vm->birthPlace());
    m_time->setText(vm->birthTime());
    // The time beside the "Chart" head reads whole; the rail makes its room.
    static_cast<ElidedLabel*>(m_time)->setMinimumText(m_time->text());
}

void HoroscopeLeftRailView::showSections() {
    MainHoroscopeViewModel* vm = m_viewModel;
    if (!vm)
        return;
    const QList<MainInfoSection> sections = vm->leftRailSections();
    // A new language or a new chart mostly brings the same sections with other texts: the labels take
    // the new texts where they stand, so the rail is laid out once rather than built again and settled
    // over several passes.
    const QList<QWidget*> shown = sectionWidgets();
    const bool sameShape = shown.size() == sections.size() &&
                           std::equal(shown.begin(), shown.end(), sections.begin(),
                                      [](QWidget* widget, const MainInfoSection& section) {
                                          return static_cast<SectionWidget*>(widget)->fits(section);
                                      });
    if (sameShape) {
        for (int i = 0; i < sections.size(); ++i)
            static_cast<SectionWidget*>(shown.at(i))->show(sections.at(i));
        return;
    }
    while (QLayoutItem* item = m_sectionList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const MainInfoSection& section : sections)
        m_sectionList->addWidget(new SectionWidget(section));
}

QList<QWidget*> HoroscopeLeftRailView::sectionWidgets() const {
    QList<QWidget*> widgets;
    for (int i = 0; i < m_sectionList->count(); ++i)
        if (QWidget* w = m_sectionList->itemAt(i)->widget())
            widgets << w;
    return widgets;
}

MainHoroscopeViewModel* HoroscopeLeftRailView::viewModel() const {
    return m_viewModel;
}

} // namespace nv::ui
