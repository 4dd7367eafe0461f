/*
 * Builds one window that shows the program's styled widgets side by side, filled with fixed sample
 * data. Small factory functions each make one group of controls, and the constructor wraps them in
 * panels and sets them out in a two-column grid. The factories return widgets without a parent;
 * ownership passes on when the caller puts them in a layout. Looks come from style classes and
 * object names, so these strings must match the style sheets. The theme title and the Sinhala edit
 * strip picture refresh themselves on the theme signal. `EditingDashboard` has its meta-object
 * code included at the end of the file, which has to stay there.
 */
#include "StyleGallery.h"

#include "Controls/Dashboard/ResizableTableColumns.h"
#include "Models/Dashboard/LayoutFontScale.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/AppIcons.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Dashboard/DashboardEditTarget.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/DashboardEditStrip.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/NumericStepper.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// Sets the space-separated classes and, when given, the object name, then returns the widget in
// its own type so that creating and styling fit in one expression. "pill gold" becomes the two
// classes `pill` and `gold`.
template <class W> W* styled(W* widget, const QString& classes, const QString& name = {}) {
    StyleClasses::set(widget, classes.split(u' ', Qt::SkipEmptyParts));
    if (!name.isEmpty())
        widget->setObjectName(name);
    return widget;
}

// Without classes the label gets an empty class list and shows the plain text look.
QLabel* label(const QString& text, const QString& classes = {}) {
    return styled(new QLabel(text), classes);
}

/// A framed panel with a header band, as the horoscope views use.
QFrame* panel(const QString& title, QWidget* body, const QString& name = {}) {
    // The name goes to the outer frame, so a lookup by it finds the whole panel and not just its
    // body.
    auto* frame = styled(new QFrame, QStringLiteral("mainPanel"), name);
    auto* column = new QVBoxLayout(frame);
    // One pixel stays free on each side, so the header band and the body do not cover the frame's
    // edge.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    auto* head = styled(new QFrame, QStringLiteral("panelHead"));
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(12, 8, 12, 8);
    // A heading too long for its panel ends in an ellipsis.
    headRow->addWidget(styled(new ElidedLabel(title), QStringLiteral("panelHeadLabel")));
    column->addWidget(head);
    auto* inner = new QWidget;
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(12, 10, 12, 12);
    innerLayout->addWidget(body);
    // The stretch gives spare height to the body, while the header band keeps its own. This
    // matters when a neighbour in the same grid row is taller.
    column->addWidget(inner, 1);
    return frame;
}

// The classes sit on the frame and the label inside has none, so the style sheet has to reach the
// text through the frame.
QWidget* pill(const QString& text, const QString& classes, const QString& name = {}) {
    auto* frame = styled(new QFrame, classes, name);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(5, 1, 5, 1);
    row->addWidget(new QLabel(text));
    return frame;
}

// Lays the widgets out from the left at their natural width; the stretch at the end takes up the
// rest. The layout makes them children of the new row.
QWidget* row(std::initializer_list<QWidget*> widgets, int spacing = 8) {
    auto* w = new QWidget;
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* child : widgets)
        layout->addWidget(child);
    layout->addStretch(1);
    return w;
}

QWidget* moduleTabs() {
    auto* group = new QButtonGroup;
    QList<QWidget*> tabs;
    const QStringList names{QStringLiteral("Horoscope"), QStringLiteral("Marriage"), QStringLiteral("Litha"),
                            QStringLiteral("Vastu"), QStringLiteral("Sound yoni")};
    auto* w = new QWidget;
    // The group is made without a parent, so it is tied to the row here and freed with it. A
    // button group does not own its buttons; those belong to the row through the layout.
    group->setParent(w);
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (const QString& name : names) {
        auto* tab = styled(new QRadioButton(name), QStringLiteral("moduleTab"));
        group->addButton(tab);
        layout->addWidget(tab);
    }
    // The cast holds because the loop above adds nothing but radio buttons to the group.
    auto* first = static_cast<QRadioButton*>(group->buttons().first());
    first->setObjectName(QStringLiteral("moduleTabChecked"));
    first->setChecked(true);
    // The first two tabs get names so that one checked and one unchecked tab can be looked up.
    // This needs at least two entries in `names`.
    group->buttons().at(1)->setObjectName(QStringLiteral("moduleTabUnchecked"));
    // The stretch pushes the two text size buttons to the right edge.
    layout->addStretch(1);
    layout->addWidget(styled(new QPushButton(QStringLiteral("A+")), QStringLiteral("displayBtn")));
    layout->addWidget(styled(new QPushButton(QStringLiteral("A−")), QStringLiteral("displayBtn")));
    return w;
}

// Makes a row of radio buttons of which one can be chosen. The first item starts checked and
// carries `checkedName`, so that name marks the initial choice and does not move with later
// clicks.
QWidget* segmented(const QStringList& items, const QString& checkedName) {
    auto* w = new QWidget;
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* group = new QButtonGroup(w);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = styled(new QRadioButton(items.at(i)), QStringLiteral("NvSegmentedRadioButton"));
        group->addButton(button);
        layout->addWidget(button);
        if (i == 0) {
            button->setChecked(true);
            button->setObjectName(checkedName);
        }
    }
    layout->addStretch(1);
    return w;
}

// Shows the button states next to each other: plain, default, disabled and checked. The row button
// gets a line of its own below them.
QWidget* buttons() {
    auto* plain = new QPushButton(QStringLiteral("Calculate"));
    auto* accent = new QPushButton(QStringLiteral("Save"));
    // The default flag, not a style class, sets this button apart from the plain one.
    accent->setDefault(true);
    auto* disabled = new QPushButton(QStringLiteral("Print"));
    disabled->setEnabled(false);
    auto* toggle = new QPushButton(QStringLiteral("Pinned"));
    // Has to come before `setChecked`, which has no effect on a button that is not checkable.
    toggle->setCheckable(true);
    toggle->setChecked(true);
    auto* rowButton =
        styled(new QPushButton(QStringLiteral("Rahu  2024-03-01 → 2042-03-01")), QStringLiteral("rowButton"));
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row({plain, accent, disabled, toggle}));
    layout->addWidget(rowButton);
    return column;
}

// Arranges captions in columns 0 and 2 and their fields in columns 1 and 3, so a further pair
// takes two columns or a new row.
QWidget* inputs() {
    auto* form = new QWidget;
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);

    auto* minutes = new NumericStepper;
    minutes->setObjectName(QStringLiteral("stepperMinutes"));
    // The range is set before the value, so 42 is judged against 0 to 59 and not against the
    // stepper's initial limits.
    minutes->setMinimum(0);
    minutes->setMaximum(59);
    minutes->setValue(Decimal(42));
    auto* zone = new NumericStepper;
    zone->setMinimum(-14);
    zone->setMaximum(14);
    zone->setFormatString(QStringLiteral("0.##"));
    // Parsing from text keeps the decimal exact. The parsed result is used without a check, so
    // these literals must stay valid numbers.
    zone->setIncrement(*Decimal::parse(QStringLiteral("0.25")));
    zone->setValue(*Decimal::parse(QStringLiteral("5.5")));
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("Lahiri"), QStringLiteral("Krishnamurti"), QStringLiteral("Raman")});
    auto* edit = new QLineEdit(QStringLiteral("Colombo"));

    grid->addWidget(label(QStringLiteral("Minutes"), QStringLiteral("kvKey")), 0, 0);
    grid->addWidget(minutes, 0, 1);
    grid->addWidget(label(QStringLiteral("Time zone"), QStringLiteral("kvKey")), 0, 2);
    grid->addWidget(zone, 0, 3);
    grid->addWidget(label(QStringLiteral("Ayanamsa"), QStringLiteral("kvKey")), 1, 0);
    grid->addWidget(combo, 1, 1);
    grid->addWidget(label(QStringLiteral("Place"), QStringLiteral("kvKey")), 1, 2);
    grid->addWidget(edit, 1, 3);
    return form;
}

// The first row holds the general pills, the second the verdict pills. Each has a base class, and
// a second class picks the variant; the last pill of the first row and the first of the second
// show the base alone.
QWidget* badges() {
    auto* w = new QWidget;
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row({pill(QStringLiteral("Exalted"), QStringLiteral("pill gold")),
                           pill(QStringLiteral("Own"), QStringLiteral("pill leaf")),
                           pill(QStringLiteral("Neecha"), QStringLiteral("pill rose")),
                           pill(QStringLiteral("Vriddha"), QStringLiteral("pill violet")),
                           pill(QStringLiteral("Bala"), QStringLiteral("pill accent")),
                           pill(QStringLiteral("Neutral"), QStringLiteral("pill muted")),
                           pill(QStringLiteral("Plain"), QStringLiteral("pill"))},
                          6));
    column->addWidget(row({pill(QStringLiteral("Average"), QStringLiteral("resultPill")),
                           pill(QStringLiteral("Good"), QStringLiteral("resultPill good")),
                           pill(QStringLiteral("Bad"), QStringLiteral("resultPill bad")),
                           pill(QStringLiteral("Very good"), QStringLiteral("resultPill veryGood")),
                           pill(QStringLiteral("Very bad"), QStringLiteral("resultPill veryBad"))},
                          6));

    // Built in a function called on the spot, which keeps its helper variables out of the
    // surrounding code. The centre alignment leaves the ring at its own size instead of stretching
    // it over the marker.
    auto* marker = [] {
        auto* m = styled(new QWidget, QStringLiteral("kutaMarker"));
        auto* l = new QHBoxLayout(m);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(styled(new QFrame, QStringLiteral("markerRing")), 0, Qt::AlignCenter);
        return m;
    }();
    auto* chipLabel = new QLabel(QStringLiteral("North Indian"));
    auto* chip = styled(new QFrame, QStringLiteral("methodChip"));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(8, 2, 8, 2);
    chipRow->addWidget(styled(new QLabel, QStringLiteral("ascGlyph")));
    chipRow->addWidget(chipLabel);
    // Each string does two jobs: it names the label and tells `bindChipIcon` which icon to bind,
    // so changing one changes both.
    for (const char* icon : {"NvIconMoon", "NvIconVenus", "NvIconChevronDown", "NvIconChevronUp"}) {
        auto* iconLabel = new QLabel;
        iconLabel->setObjectName(QLatin1String(icon));
        AppIcons::bindChipIcon(iconLabel, QLatin1String(icon));
        chipRow->addWidget(iconLabel);
    }
    // The two last markers are empty frames with no size set here; what shows of them is up to the
    // style sheet.
    column->addWidget(row({chip, marker, styled(new QFrame, QStringLiteral("markerDot")),
                           styled(new QFrame, QStringLiteral("markerVariant"))}));
    return w;
}

QWidget* dasaRows() {
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* lord;
        double progress;
        double preBirth;
    } rows[] = {{"Ketu", 1.0, 0.0}, {"Venus", 0.35, 0.0}, {"Sun", 0.0, 0.0}, {"Moon", 0.6, 0.25}};
    int r = 0;
    for (const auto& d : rows) {
        auto* rowWidget = styled(new QWidget, QStringLiteral("denseRow"));
        auto* line = new QHBoxLayout(rowWidget);
        line->setContentsMargins(6, 2, 6, 2);
        // The stretch lets the name take the free width, so the bars of fixed width line up at the
        // right in every row.
        line->addWidget(label(QString::fromLatin1(d.lord), QStringLiteral("denseCell")), 1);
        auto* bar = styled(new QProgressBar, QStringLiteral("dasaProgress"));
        // The bar counts in whole numbers, so a share is shown in thousandths: 0.35 becomes 350
        // and 1.0 fills the bar. Shares must lie between 0 and 1, as a progress bar ignores values
        // outside its range.
        bar->setRange(0, 1000);
        bar->setValue(static_cast<int>(d.progress * 1000));
        bar->setFixedWidth(160);
        line->addWidget(bar);
        grid->addWidget(rowWidget, r++, 0);
    }
    return w;
}

// Fills a small model with sample positions and shows it the way a dashboard does. The model takes
// over the items it is given.
QWidget* table() {
    auto* model = new QStandardItemModel(4, 4);
    model->setHorizontalHeaderLabels({QStringLiteral("Planet"), QStringLiteral("Sign"),
                                      QStringLiteral("Degree"), QStringLiteral("Nakshatra")});
    const char* data[4][4] = {{"Sun", "Leo", "12°04'", "Magha"},
                              {"Moon", "Taurus", "03°51'", "Krittika"},
                              {"Mars", "Aries", "27°30'", "Krittika"},
                              {"Jupiter", "Cancer", "05°12'", "Pushya"}};
    // The texts hold degree signs, so they are decoded as UTF-8. The loop limits repeat the size
    // of the array and of the model, and all of them have to change together.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            model->setItem(r, c, new QStandardItem(QString::fromUtf8(data[r][c])));
    auto* view = new QTableView;
    // `setModel` does not take ownership, so the model is made a child of the view to be freed
    // with it.
    model->setParent(view);
    view->setModel(model);
    view->verticalHeader()->hide();
    // Selects the second row, so the look of a selected row shows next to ordinary ones.
    view->selectRow(1);
    view->setMinimumHeight(170);
    // As a dashboard table in edit mode: resizable columns with their splitters showing.
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // The splitter switch is shared by all tables. It is remembered, turned on just while this
    // table is registered, and put back, so other tables keep the setting they had.
    const bool editing = ResizableTableColumns::splittersEnabled();
    ResizableTableColumns::setSplittersEnabled(true);
    // The width list has one entry for each of the four columns and has to follow a change in
    // their number.
    ResizableTableColumns::registerTable(widget, view, QStringLiteral("planets"), QStringLiteral("Auto,*,*,2*"));
    ResizableTableColumns::setSplittersEnabled(editing);
    return widget;
}

// Stacks the two tab styles and a list. The tab widgets differ in their style class, and the list
// has a row selected and a limited height so that it does not stretch the panel.
QWidget* tabs() {
    auto* left = styled(new QTabWidget, QStringLiteral("leftTabs"));
    left->setTabPosition(QTabWidget::North);
    for (const char* name : {"Main", "Tath Kala", "Charts"})
        left->addTab(
            label(QStringLiteral("Tab content: ") + QLatin1String(name), QStringLiteral("denseText")),
            QLatin1String(name));
    auto* sub = styled(new QTabWidget, QStringLiteral("subTabs"));
    for (const char* name : {"Birth", "Horary", "Gochara"})
        sub->addTab(label(QStringLiteral("Sub-tab: ") + QLatin1String(name), QStringLiteral("denseText")),
                    QLatin1String(name));
    auto* list = new QListWidget;
    list->addItems({QStringLiteral("D1 Rasi"), QStringLiteral("D9 Navamsa"), QStringLiteral("D10 Dasamsa")});
    list->setCurrentRow(1);
    list->setMaximumHeight(110);
    auto* w = new QWidget;
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(left);
    column->addWidget(sub);
    column->addWidget(list);
    return w;
}

/// A dashboard held in edit mode at the Medium text size, whose commands do nothing.
class EditingDashboard : public QObject, public DashboardEditTarget {
    Q_OBJECT
    Q_PROPERTY(bool isEditMode READ isEditMode NOTIFY changed)
    Q_PROPERTY(bool isFontScaleExtraSmall READ isFontScaleExtraSmall NOTIFY changed)
    Q_PROPERTY(bool isFontScaleSmall READ isFontScaleSmall NOTIFY changed)
    Q_PROPERTY(bool isFontScaleMedium READ isFontScaleMedium NOTIFY changed)
    Q_PROPERTY(bool isFontScaleLarge READ isFontScaleLarge NOTIFY changed)
    Q_PROPERTY(bool isFontScaleExtraLarge READ isFontScaleExtraLarge NOTIFY changed)
public:
    using QObject::QObject;
    // Hands out the object that carries the properties declared above and their `changed` signal.
    QObject* editTargetObject() override { return this; }
    // The state is fixed. Of the five text sizes below exactly one answers true, and that has to
    // stay so for the strip to show a single current size.
    bool isEditMode() const override { return true; }
    bool isFontScaleExtraSmall() const override { return false; }
    bool isFontScaleSmall() const override { return false; }
    bool isFontScaleMedium() const override { return true; }
    bool isFontScaleLarge() const override { return false; }
    bool isFontScaleExtraLarge() const override { return false; }
    // All the commands are the same object, owned by this dashboard, so the pointers last as long
    // as it does and callers must not delete them.
    Command* toggleEditModeCommand() override { return &m_nothing; }
    Command* setFontScaleCommand() override { return &m_nothing; }
    Command* addRowCommand() override { return &m_nothing; }
    Command* removeEmptyRowCommand() override { return &m_nothing; }
    Command* addColumnCommand() override { return &m_nothing; }
    Command* removeEmptyColumnCommand() override { return &m_nothing; }
    Command* saveLayoutCommand() override { return &m_nothing; }
    Command* discardLayoutCommand() override { return &m_nothing; }
    Command* resetLayoutCommand() override { return &m_nothing; }

signals:
    // Needed as the notify signal of the properties. Nothing in this class emits it, because the
    // values do not change.
    void changed();

private:
    // Accepts any parameter and does nothing, so pressing a tool in the gallery has no effect.
    Command m_nothing{[](const QVariant&) {}};
};

// The dashboard becomes a child of `owner` and is freed with it. The strip itself has no parent
// until the caller lays it out.
DashboardEditStrip* editStrip(QWidget* owner) {
    auto* strip = new DashboardEditStrip(DashboardEditStrip::Variant::Toolbar);
    strip->setTarget(new EditingDashboard(owner));
    return strip;
}

/// The edit strip in English, live, and in Sinhala as a picture taken in that language (the gallery
/// itself stays English). The picture is retaken after a theme switch.
QWidget* editStrips() {
    auto* w = new QWidget;
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* english = editStrip(w);
    english->setObjectName(QStringLiteral("editStripEnglish"));
    column->addWidget(english);
    auto* sinhala = new QLabel;
    sinhala->setObjectName(QStringLiteral("editStripSinhala"));
    column->addWidget(sinhala);
    // Draws a temporary strip and keeps just its picture. It captures nothing but the label, so it
    // can run again long after this function has returned.
    auto snapshot = [sinhala] {
        // The language is shared by the whole program, so it is remembered here and put back at
        // the end. Putting it back has to wait until after the grab, and an early return in
        // between would leave the program in Sinhala.
        const QString language = LocalizationService::currentCulture();
        LocalizationService::apply(QStringLiteral("si-LK"));
        // Lives on the stack, so the strip and its dashboard are gone when the function ends.
        QWidget holder;
        // Lets `show()` polish and lay out the widget without a window appearing on the screen.
        holder.setAttribute(Qt::WA_DontShowOnScreen);
        holder.setAttribute(Qt::WA_TranslucentBackground); // the panel shows through
        auto* layout = new QVBoxLayout(&holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(editStrip(&holder));
        // Just the width counts here; the height of 10 is a placeholder until the wrapped height
        // is known.
        holder.resize(1200, 10);
        holder.show(); // polished first: the style sheet's sizes decide where the tools wrap
        // Asks how tall the content becomes at a width of 1200, now that the style sheet's sizes
        // apply. Tools that wrap to a second line make the holder taller instead of being cut off.
        holder.resize(1200, layout->totalHeightForWidth(1200));
        // Applies the new size at once. Otherwise the layout would wait for the event loop, and
        // the grab on the next line would still show the old arrangement.
        layout->activate();
        sinhala->setPixmap(holder.grab());
        LocalizationService::apply(language);
    };
    // Takes the first picture directly, since the signal below covers just later theme changes.
    snapshot();
    // With the label as the context object the connection ends when the label is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, sinhala, snapshot);
    return w;
}

// Shows Sinhala words as caption and value pairs with a section title below, in the same style
// classes as the English text.
QWidget* sinhala() {
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    // Some of these words hold conjunct letters formed with an invisible zero-width joiner. An
    // edit has to keep it, or the letters come apart.
    const char* pairs[][2] = {
        {"ලග්නය", "කටක"}, {"නැකත", "අස්විද"}, {"ශ්‍රී", "චන්ද්‍ර"}};
    int r = 0;
    for (const auto& p : pairs) {
        grid->addWidget(label(QString::fromUtf8(p[0]), QStringLiteral("kvKey")), r, 0);
        grid->addWidget(label(QString::fromUtf8(p[1]), QStringLiteral("kvValue")), r, 1);
        ++r;
    }
    // After the loop `r` is the first free row, 3 for the three pairs. The title spans both
    // columns.
    grid->addWidget(label(QStringLiteral("ජන්ම පත්‍රය"), QStringLiteral("sectionTitle")),
                    r, 0, 1, 2);
    return w;
}

} // namespace

// Sets up the window from top to bottom: module tabs, theme title with the segmented buttons, then
// the grid of panels. The layouts take over every widget made here.
StyleGallery::StyleGallery(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("styleGallery"));
    // A subclass of `QWidget` does not paint a style sheet background by itself; this attribute
    // makes it do so.
    setAttribute(Qt::WA_StyledBackground, true);
    setWindowTitle(QStringLiteral("Nerivale style gallery"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 10, 14, 14);
    root->setSpacing(10);

    auto* top = styled(new QFrame, QStringLiteral("mainPanel"));
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(8, 4, 8, 0);
    topLayout->addWidget(moduleTabs());
    root->addWidget(top);

    auto* title = label(QStringLiteral("Theme: ") + UiThemeManager::current().displayName,
                        QStringLiteral("sectionTitle"));
    title->setObjectName(QStringLiteral("themeTitle"));
    // Reads the current theme when the signal arrives instead of capturing it, so the title
    // follows each switch. The label is the context object, which ends the connection with it.
    connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, title,
            [title] { title->setText(QStringLiteral("Theme: ") + UiThemeManager::current().displayName); });
    root->addWidget(
        row({title, segmented({QStringLiteral("Rasi"), QStringLiteral("Bhava"), QStringLiteral("Navamsa")},
                              QStringLiteral("segmentChecked"))}));

    // Panels are placed by row and column, two to a row. A new panel needs a free cell, since two
    // in the same cell would lie on top of each other.
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    grid->addWidget(panel(QStringLiteral("BUTTONS"), buttons()), 0, 0);
    grid->addWidget(panel(QStringLiteral("INPUTS"), inputs(), QStringLiteral("inputsPanel")), 0, 1);
    grid->addWidget(panel(QStringLiteral("BADGES AND VERDICTS"), badges()), 1, 0);
    grid->addWidget(panel(QStringLiteral("DASA"), dasaRows()), 1, 1);
    grid->addWidget(panel(QStringLiteral("PLANETS"), table()), 2, 0);
    grid->addWidget(panel(QStringLiteral("TABS AND LISTS"), tabs()), 2, 1);
    grid->addWidget(panel(QStringLiteral("සිංහල"), sinhala()), 3, 0);

    // The text styles are put together here instead of in a factory: header, dense and plain text,
    // and the fold button.
    auto* texts = new QWidget;
    auto* textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->addWidget(label(QStringLiteral("Table header"), QStringLiteral("tableHeader")));
    textColumn->addWidget(
        label(QStringLiteral("Dense text: Sun in Leo, 12°04'"), QStringLiteral("denseText")));
    textColumn->addWidget(label(QStringLiteral("Dense header"), QStringLiteral("denseHeader")));
    textColumn->addWidget(label(QStringLiteral("Plain text block"), {}));
    textColumn->addWidget(
        styled(new QPushButton(QStringLiteral("Show more kutas")), QStringLiteral("foldToggle")));
    grid->addWidget(panel(QStringLiteral("TEXT"), texts), 3, 1);
    // Takes both columns, because the strip needs far more width than one panel offers.
    grid->addWidget(panel(QStringLiteral("DASHBOARD EDIT STRIP"), editStrips()), 4, 0, 1, 2);
    // Equal stretch shares spare width evenly between the columns, whatever their contents ask
    // for.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The grid gets the height left over below the tabs and the title row.
    root->addLayout(grid, 1);
}

} // namespace nv::ui

#include "StyleGallery.moc"
