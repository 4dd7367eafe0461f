/*
 * Lays out a tab with a chooser column on the left and three panels on the right: a house chart
 * and two tables that share one grid cell. The radio buttons are bound both ways to three flags of
 * the view model, and showPanels() turns those flags into panel visibility. bind() connects the
 * change signals to the show methods, each of which reads its data afresh from the view model and
 * replaces what was shown. Buttons, flags and panels are matched by index alone, in the order
 * chart, bhava, graha. Without a view model the chart panel shows, with empty data.
 */
#include "Views/Horoscope/SripatiView.h"

#include "Controls/Horoscope/HouseChartControl.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/SripatiViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/LocalizedTableModel.h"
#include "Views/Controls/WrappingLabel.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace nv::ui {

namespace {

// "#" and the "D-n" headings are the same in every language: no table holds them, so they read as given.
const QStringList bhavaHeaders{QStringLiteral("#"),
                               QStringLiteral("NvString.Table.Sign"),
                               QStringLiteral("NvString.ChartInfo.Sputa"),
                               QStringLiteral("D-2"),
                               QStringLiteral("D-3"),
                               QStringLiteral("D-9"),
                               QStringLiteral("D-12"),
                               QStringLiteral("D-30"),
                               QStringLiteral("NvString.Sripati.CuspLord"),
                               QStringLiteral("NvString.Sripati.MidPointLord")};
// The order here fixes the column numbers used in showGrahaRows(): 0 to 4 are answered one by one,
// and 5 to 9 are the "D-n" headings, answered by lordAt().
const QStringList grahaHeaders{QStringLiteral("NvString.Main.Grid.Planet"),
                               QStringLiteral("NvString.Table.Sign"),
                               QStringLiteral("NvString.ChartInfo.Sputa"),
                               QStringLiteral("NvString.Main.Grid.Nakshatra"),
                               QStringLiteral("NvString.Main.Grid.Pada"),
                               QStringLiteral("D-2"),
                               QStringLiteral("D-3"),
                               QStringLiteral("D-9"),
                               QStringLiteral("D-12"),
                               QStringLiteral("D-30")};
// The column of "D-2" in each header list, taken off a column number to get the index for
// lordAt(). In the bhava table column 7 gives 7 - 3 = 4, the "D-30" lord; in the graha table that
// is column 9, as 9 - 5 = 4. Inserting a heading before "D-2" means changing these too.
constexpr int firstBhavaLordColumn = 3;
constexpr int firstGrahaLordColumn = 5;

// The lord of division `index` (0 D-2 … 4 D-30); a row sent with fewer lords shows an empty cell.
QString lordAt(const std::optional<QList<QString>>& lords, int index) {
    // A missing list is ruled out before its size is read. With three lords sent, indexes 0 to 2
    // give a name and 3 and 4 an empty text.
    return lords && index >= 0 && index < lords->size() ? lords->at(index) : QString();
}

// Makes a read-only grid table over the given model. It has no parent until newTablePanel() puts
// it into a layout, and it does not own the model, which setModel() leaves with its creator.
QTableView* newTable(const QString& name, LocalizedTableModel* model) {
    auto* table = new QTableView;
    table->setObjectName(name);
    table->setModel(model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(true);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The colour is written into the style sheet as text, so the sheet has to be built anew for
    // each theme. One arg() fills both places marked %1, the border and the grid lines.
    ThemeBind::onEveryTheme(table, [table] {
        table->setStyleSheet(
            QStringLiteral("QTableView { border: 1px solid %1; gridline-color: %1; }")
                .arg(ThemeBind::colorText(QStringLiteral("SystemControlForegroundBaseLowBrush"))));
    });
    // One width per column, so the list follows the header list: ten headings give ten entries of
    // 90. The Interactive mode above lets the user drag them afterwards.
    QList<int> widths;
    for (int i = 0; i < model->columnCount(); ++i)
        widths << 90;
    LocalizedTableModel::setStartWidths(table, widths);
    return table;
}

// Puts a title above the table. The layout makes the panel the table's parent, and the stretch of
// 1 gives the table the height the title leaves.
QWidget* newTablePanel(const QString& titleKey, QTableView* table) {
    auto* panel = new QWidget;
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* title = new QLabel;
    StyleClasses::add(title, QStringLiteral("sectionTitle"));
    Bind::text(title, titleKey);
    title->setContentsMargins(0, 0, 0, 10);
    rows->addWidget(title);
    rows->addWidget(table, 1);
    return panel;
}

// The chooser's usual width, which a longer choice widens.
constexpr int chooserWidth = 220;

} // namespace

SripatiView::SripatiView(QWidget* parent)
    : TabViewBase(parent) {
    setObjectName(QStringLiteral("SripatiView"));
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* left = new QFrame;
    left->setObjectName(QStringLiteral("SripatiChooser"));
    left->setFixedWidth(chooserWidth);
    // The selectors name their widgets, so the border and background do not spread to the labels
    // and buttons inside. The scroll area and its content are transparent to let the chooser's own
    // background through.
    ThemeBind::onEveryTheme(left, [left] {
        left->setStyleSheet(
            QStringLiteral(
                "QFrame#SripatiChooser { background: %1; border: none; border-right: 1px solid %2; }"
                "QScrollArea#SripatiChooserScroll, QWidget#SripatiChooserContent { background: transparent; }")
                .arg(ThemeBind::colorText(QStringLiteral("SystemControlBackgroundChromeLowBrush")),
                     ThemeBind::colorText(QStringLiteral("SystemControlForegroundBaseLowBrush"))));
    });
    // On a short window at large text the description runs below the chooser's foot: it scrolls there.
    auto* leftFrame = new QVBoxLayout(left);
    // The one pixel at the right keeps the scroll area off the border drawn there; fitChooser
    // counts it in the width.
    leftFrame->setContentsMargins(0, 0, 1, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("SripatiChooserScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the scroll area, which lets the description wrap instead of
    // running off to the side, where no scroll bar would reach it.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftFrame->addWidget(scroll);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("SripatiChooserContent"));
    scroll->setWidget(content);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(15, 15, 15, 15);
    stack->setSpacing(12);
    auto* title = new QLabel;
    title->setObjectName(QStringLiteral("SripatiTitle"));
    StyleClasses::add(title, QStringLiteral("sectionTitle"));
    Bind::text(title, QStringLiteral("NvString.Tab.Sripati"));
    title->setContentsMargins(0, 0, 0, 10);
    stack->addWidget(title);

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    // The order of the keys sets the indexes in m_buttons, which bind() pairs with its flags. The
    // object name is the part after the last dot plus "Button", so the first one becomes
    // "BhavaChartButton".
    for (const char* key : {"Horoscope.Sripati.BhavaChart", "Horoscope.Sripati.BhavaSummary",
                            "Horoscope.Sripati.GrahaSummary"}) {
        auto* button = new QRadioButton;
        button->setObjectName(QString::fromLatin1(key).section(QLatin1Char('.'), -1) +
                              QStringLiteral("Button"));
        Bind::text(button, QString::fromLatin1(key));
        group->addButton(button);
        stack->addWidget(button);
        m_buttons << button;
    }

    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Plain);
    auto* separatorBox = new QVBoxLayout;
    separatorBox->setContentsMargins(0, 10, 0, 10);
    separatorBox->addWidget(separator);
    stack->addLayout(separatorBox);

    auto* descriptionBox = new QFrame;
    descriptionBox->setObjectName(QStringLiteral("SripatiDescriptionBox"));
    ThemeBind::background(descriptionBox, QStringLiteral("SystemControlBackgroundChromeMediumBrush"), {}, 4);
    auto* descriptionLayout = new QVBoxLayout(descriptionBox);
    descriptionLayout->setContentsMargins(10, 10, 10, 10);
    auto* description = new WrappingLabel;
    description->setObjectName(QStringLiteral("SripatiDescription"));
    ThemeBind::text(description, QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextMutedBrush"));
    Bind::text(description, QStringLiteral("NvString.Sripati.Description"));
    descriptionLayout->addWidget(description);
    stack->addWidget(descriptionBox);
    // Takes up the spare height, so the choices and the description stay at the top of a tall
    // window.
    stack->addStretch(1);
    root->addWidget(left);
    // As wide as the longest choice needs in the language and text size shown, never below the usual.
    const auto fitChooser = [this, left, scroll] {
        int widest = 0;
        for (const QRadioButton* button : std::as_const(m_buttons))
            widest = std::max(widest, button->sizeHint().width());
        // The left and right margins of the content, the pixel for the border, and the scroll bar,
        // counted even while hidden so that its appearance does not squeeze the buttons. With a
        // bar 14 wide this is 45: a widest button of 150 needs 195 and the width stays 220, while
        // one of 200 gives 245.
        const int margins = 2 * 15 + 1 + scroll->verticalScrollBar()->sizeHint().width();
        left->setFixedWidth(std::max(chooserWidth, widest + margins));
    };
    // A button's size hint depends on its font and its text, so the width is measured again on a
    // theme change and on a language change. With left as the context, the language connection
    // ends when the chooser is destroyed.
    ThemeBind::onEveryTheme(left, fitChooser);
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, left, fitChooser);

    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("SripatiPanels"));
    // A grid lets several widgets share one cell. The three panels all go into cell 0, 0, and
    // since a layout passes over hidden widgets, the visible one gets the whole area.
    auto* overlay = new QGridLayout(right);
    overlay->setContentsMargins(15, 15, 15, 15);

    auto* chartPanel = new QWidget;
    chartPanel->setObjectName(QStringLiteral("SripatiChartPanel"));
    auto* chartRows = new QVBoxLayout(chartPanel);
    chartRows->setContentsMargins(20, 20, 20, 0);
    m_chart = new HouseChartControl;
    m_chart->setObjectName(QStringLiteral("sripatiChart"));
    StyleClasses::add(m_chart, QStringLiteral("sripatiChart"));
    m_chart->setCenterTitleKey(QStringLiteral("NvString.Sripati.BhavaChartTitle"));
    // The chart is given its brushes and font by setters, so they are looked up and handed over
    // again for each theme.
    ThemeBind::onEveryTheme(m_chart, [this] {
        const auto brush = [](const char* key) { return UiThemeManager::brush(QString::fromLatin1(key)); };
        m_chart->setForeground(brush("NvTextPrimaryBrush"));
        m_chart->setFontFamily(
            UiThemeManager::resources().value(QStringLiteral("NvFontFamily")).toStringList().value(0));
        m_chart->setNakshatraRingBrush(brush("NvChartNakshatraBrush"));
        m_chart->setRasiRingBrush(brush("NvChartRasiBrush"));
        m_chart->setHouseOddFillBrush(brush("NvPanelHeaderBrush"));
        m_chart->setHouseEvenFillBrush(brush("NvPanelBackgroundBrush"));
        m_chart->setRingBorderBrush(brush("NvBorderBrush"));
        m_chart->setCenterFillBrush(brush("NvChromeBackgroundBrush"));
        m_chart->setSelectedPlanetBrush(brush("NvAccentBrush"));
    });
    // The stretch leaves the note below at its own height and gives the rest to the chart.
    chartRows->addWidget(readableChartArea(m_chart), 1);
    auto* note = new WrappingLabel;
    note->setObjectName(QStringLiteral("SripatiChartNote"));
    note->setAlignment(Qt::AlignHCenter);
    ThemeBind::text(note, QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextMutedBrush"));
    // A copy of the label's present font with only the slant changed, so the other font settings
    // stay as they were.
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    Bind::text(note, QStringLiteral("NvString.Sripati.BhavaChartNote"));
    auto* noteBox = new QVBoxLayout;
    noteBox->setContentsMargins(0, 20, 0, 0);
    noteBox->addWidget(note);
    chartRows->addLayout(noteBox);

    // The view is the parent of both models, because a table view does not take ownership of the
    // model it shows.
    m_bhavaModel = new LocalizedTableModel(bhavaHeaders, this);
    m_bhavaTable = newTable(QStringLiteral("SripatiBhavaTable"), m_bhavaModel);
    m_grahaModel = new LocalizedTableModel(grahaHeaders, this);
    m_grahaTable = newTable(QStringLiteral("SripatiGrahaTable"), m_grahaModel);
    // showPanels() addresses these by index, so the order must stay chart, bhava, graha, as for
    // the buttons and their flags.
    m_panels = {chartPanel, newTablePanel(QStringLiteral("Horoscope.Sripati.BhavaSummary"), m_bhavaTable),
                newTablePanel(QStringLiteral("Horoscope.Sripati.GrahaSummary"), m_grahaTable)};
    m_panels.at(1)->setObjectName(QStringLiteral("SripatiBhavaPanel"));
    m_panels.at(2)->setObjectName(QStringLiteral("SripatiGrahaPanel"));
    for (QWidget* panel : std::as_const(m_panels))
        overlay->addWidget(panel, 0, 0);
    root->addWidget(right, 1);

    // Comes last because bind() and the show methods use the buttons, panels, chart and row models
    // made above. It also gives the tab its first state.
    bind();
}

void SripatiView::setViewModel(SripatiViewModel* viewModel) {
    setViewModelObject(viewModel);
}

// Null when no view model is set or when it is of another type; callers here test for that before
// using it.
SripatiViewModel* SripatiView::viewModel() const {
    return qobject_cast<SripatiViewModel*>(viewModelObject());
}

// A null pointer is refused as well, since the cast of null is null.
bool SripatiView::accepts(const QObject* viewModel) const {
    return qobject_cast<const SripatiViewModel*>(viewModel) != nullptr;
}

// Connects the view model, if there is one, and then refreshes everything once, because the
// signals report only changes that come later.
void SripatiView::bind() {
    if (SripatiViewModel* vm = viewModel()) {
        // One flag per button, in the order of m_buttons: a fourth button would need a fourth
        // entry, or the loop would read past the end. The names are looked up as text, so the
        // compiler does not notice when a property is renamed.
        const char* flags[] = {"IsBhavaChart", "IsBhavaSummary", "IsGrahaSummary"};
        for (int i = 0; i < m_buttons.size(); ++i)
            Bind::twoWay(vm, flags[i], m_buttons.at(i), "checked");
        // A new choice changes two flags, the one left and the one taken, so showPanels() can run
        // in between. It reads all three flags each time, and the run after the last change
        // settles the panels.
        connect(vm, &SripatiViewModel::isBhavaChartChanged, this, &SripatiView::showPanels);
        connect(vm, &SripatiViewModel::isBhavaSummaryChanged, this, &SripatiView::showPanels);
        connect(vm, &SripatiViewModel::isGrahaSummaryChanged, this, &SripatiView::showPanels);
        connect(vm, &SripatiViewModel::bhavasChanged, this, &SripatiView::showChart);
        connect(vm, &SripatiViewModel::planetsChanged, this, &SripatiView::showChart);
        // Either signal rebuilds the whole table from the list's current items. A clear followed
        // by an append therefore empties the table first and then fills it.
        connect(vm->bhavaRows(), &ObservableListSignals::cleared, this, &SripatiView::showBhavaRows);
        connect(vm->bhavaRows(), &ObservableListSignals::appended, this, &SripatiView::showBhavaRows);
        connect(vm->grahaRows(), &ObservableListSignals::cleared, this, &SripatiView::showGrahaRows);
        connect(vm->grahaRows(), &ObservableListSignals::appended, this, &SripatiView::showGrahaRows);
    }
    // Run outside the test above, so that without a view model the tables and the chart are
    // emptied instead of keeping old data.
    showPanels();
    showChart();
    showBhavaRows();
    showGrahaRows();
}

// The chart panel is the fallback without a view model, hence "!vm ||" for it and "vm &&" for the
// two tables.
void SripatiView::showPanels() {
    const SripatiViewModel* vm = viewModel();
    m_panels.at(0)->setVisible(!vm || vm->isBhavaChart());
    m_panels.at(1)->setVisible(vm && vm->isBhavaSummary());
    m_panels.at(2)->setVisible(vm && vm->isGrahaSummary());
}

// Serves both the bhavas and the planets signal and sets the two lists together, so the chart is
// handed what the view model holds at that moment. Empty lists clear a chart shown before.
void SripatiView::showChart() {
    const SripatiViewModel* vm = viewModel();
    m_chart->setHouseCusps(vm ? vm->bhavas() : QList<HouseCuspDto>());
    m_chart->setPlanets(vm ? vm->planets() : QList<PlanetPositionDto>());
}

void SripatiView::showBhavaRows() {
    // A copy, which the lambda below keeps. Row numbers stay valid for it even if the view model's
    // list changes before the next refresh, and Qt's shared lists make the copy cheap.
    const QList<SripatiBhavaRowDto> rows =
        viewModel() ? viewModel()->bhavaRows()->items() : QList<SripatiBhavaRowDto>();
    // Server texts: a QTableView cell never renders markup, so they show as sent.
    m_bhavaModel->replaceRows(int(rows.size()), [rows](int row, int column, int role) -> QVariant {
        // Only the display text is answered, so these cells offer no tooltip text from here.
        if (role != Qt::DisplayRole)
            return {};
        const SripatiBhavaRowDto& line = rows.at(row);
        switch (column) {
        case 0:
            return QString::number(line.house);
        case 1:
            // An optional the server left out becomes an empty cell, here and in the other text
            // columns.
            return line.rasi.value_or(QString());
        case 2:
            return line.sputa.value_or(QString());
        case 8:
            return line.cuspNakLord.value_or(QString());
        case 9:
            return line.midNakLord.value_or(QString());
        // Reached by columns 3 to 7, which lie between the cases above. Column 4, for example,
        // asks for index 1, the "D-3" lord.
        default:
            return lordAt(line.divisionalLords, column - firstBhavaLordColumn);
        }
    });
}

// Works as showBhavaRows() does, with its own copy of the rows, but the fixed columns are 0 to 4
// and the lords fill the rest up to 9.
void SripatiView::showGrahaRows() {
    const QList<SripatiGrahaRowDto> rows =
        viewModel() ? viewModel()->grahaRows()->items() : QList<SripatiGrahaRowDto>();
    m_grahaModel->replaceRows(int(rows.size()), [rows](int row, int column, int role) -> QVariant {
        if (role != Qt::DisplayRole)
            return {};
        const SripatiGrahaRowDto& line = rows.at(row);
        switch (column) {
        case 0:
            return line.planet.value_or(QString());
        case 1:
            return line.rasi.value_or(QString());
        case 2:
            return line.sputa.value_or(QString());
        case 3:
            return line.nakshatra.value_or(QString());
        case 4:
            return QString::number(line.pada);
        // Columns 5 to 9: column 6 asks for index 1, the "D-3" lord, and a row with a single lord
        // leaves it empty.
        default:
            return lordAt(line.divisionalLords, column - firstGrahaLordColumn);
        }
    });
}

} // namespace nv::ui
