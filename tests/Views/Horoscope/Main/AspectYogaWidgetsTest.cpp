/*
 * The aspect table and the yoga list with its detail band are tested here, each on a view model
 * that is given its result directly instead of through a message. Changes are driven from both
 * ends, by menu entries, mouse drags and list selection on the widget and by setters on the model,
 * and the other end is then checked. RecordingStyle and the measure count are put in as styles to
 * observe painting and measuring. The splitter switch and the fake calculation service outlast a
 * single test, so cleanup() resets them.
 */
#include "NvTest.h"

#include "CellMeasureCount.h"

#include "MainChartFixture.h"

#include "Controls/Dashboard/ResizableTableColumns.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Ui/AppStyleSheet.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AspectInstanceViewModel.h"
#include "ViewModels/Horoscope/WidgetModelHost.h"
#include "ViewModels/Horoscope/YogaInstanceViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Horoscope/Regions/HoroscopeAspectWidget.h"
#include "Views/Horoscope/Regions/HoroscopeYogaWidget.h"

#include <QListView>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>

using namespace nv;
using namespace nv::test;
using nv::ui::AspectInstanceViewModel;
using nv::ui::ElidedLabel;
using nv::ui::HoroscopeAspectWidget;
using nv::ui::HoroscopeYogaWidget;
using nv::ui::ResizableTableColumns;
using nv::ui::YogaInstanceViewModel;

namespace {

// A host with no charts: it knows no division for any chart id and answers with the store's
// default option as its own. The model gets a plain pointer to it, so tests declare the host first
// and it is destroyed last.
struct RasiHost final : nv::ui::WidgetModelHost {
    std::optional<NatalChartDivisionOption> chartDivision(const QString&) const override { return std::nullopt; }
    NatalChartDivisionOption ownerDivision() const override { return VargaTablesStore::defaultOption(); }
};

/// The fixture chart with `rows` as its graha drushti list.
std::shared_ptr<const TathKalaCalculationResult> withAspects(const QList<AspectGridRow>& rows) {
    // Works on a copy of the fixture. The fixture must come with rashi tables and an aspect map,
    // as both are used unchecked; the lists of the other aspect modes stay as they were.
    TathKalaCalculationResult result = fixtureResult();
    result.rashiTables->aspects->insertOrAssign(AspectGridMode::GrahaDrushti, rows);
    return std::make_shared<const TathKalaCalculationResult>(std::move(result));
}

/// Remembers how each table cell was drawn: its text, its rectangle and how it is cut.
class RecordingStyle : public QProxyStyle {
public:
    // What is needed to work out afterwards whether the text was cut: the text, the room it had,
    // the way of cutting and the font.
    struct Cell {
        QString text;
        QRect rect;
        Qt::TextElideMode elide;
        QFont font;
    };
    // Keyed by row and column; painting a cell again replaces its earlier record.
    QHash<QPair<int, int>, Cell> cells;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        // Item views draw a cell through this element with a QStyleOptionViewItem, which is what
        // makes the cast below valid.
        if (element == CE_ItemViewItem) {
            const auto* item = static_cast<const QStyleOptionViewItem*>(option);
            // drawControl is const in QStyle, so the record has to be written through a
            // const_cast.
            const_cast<RecordingStyle*>(this)->cells.insert({item->index.row(), item->index.column()},
                                                            {item->text, item->rect, item->textElideMode, item->font});
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    /// The text as the cell shows it.
    QString shown(int row, int column) const {
        // A cell that was never painted gives an empty record and so an empty text, which fails a
        // comparison with the expected one. The 8 px taken off stand for the space around the
        // text: a cell 100 wide has 92 for it.
        const Cell cell = cells.value({row, column});
        return QFontMetrics(cell.font).elidedText(cell.text, cell.elide, cell.rect.width() - 8);
    }
};

// The local position is worked out from the global one at each call, so a drag stays right even if
// the target moves under the pointer.
void sendMouse(QWidget* target, QEvent::Type type, QPointF global, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The widths kept for the table "aspects", as texts. A column without a width gives an empty text,
// so the later ones keep their places; without captured widths the list is empty.
QStringList capturedWidths(QWidget* widget) {
    QStringList texts;
    if (const auto widths = ResizableTableColumns::captureWidths(widget))
        if (const auto* list = widths->find(QStringLiteral("aspects")))
            for (const auto& text : *list)
                texts << text.value_or(QString());
    return texts;
}

} // namespace

class AspectYogaWidgetsTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

private slots:
    void init() { m_service = installFakeCalc(); }
    // Runs after a failed test too. The splitter switch is static and would otherwise stay on for
    // the next test's tables.
    void cleanup() {
        ResizableTableColumns::setSplittersEnabled(false);
        cancelWaitingCalls(*m_service);
    }

    // ---- aspect widget ----

    void theMenuOffersTheFourModesThenCopyAndRetitlesTheHead() {
        RasiHost host;
        AspectInstanceViewModel model(&host, std::nullopt);
        HoroscopeAspectWidget widget;
        widget.setViewModel(&model);
        QCOMPARE(widget.headLabel()->text(), QStringLiteral("Graha Drushti (Aspect)"));
        // Without a result the table has no rows, yet its header already has its texts.
        QCOMPARE(widget.table()->model()->rowCount(), 0);
        QCOMPARE(widget.table()->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("From"));

        const QList<QAction*> entries = widget.widgetMenu()->actions();
        // Separators are written as "-", so the comparison below checks their place as well as the
        // texts.
        QStringList texts;
        for (QAction* a : entries)
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(texts, (QStringList{"Graha Drushti (Aspect)", "Rashi Drushti (Aspect)", "Graha Yoga",
                                     "Astha (Combust)", "-", "Copy to Clipboard"}));
        // Entry 3 is the last mode, just before the separator. Triggering it must change the model
        // and come back from there to the head.
        entries.at(3)->trigger();
        QCOMPARE(model.aspectMode(), AspectGridMode::Combust);
        QCOMPARE(widget.headLabel()->text(), QStringLiteral("Astha (Combust)"));
    }

    void aHeaderDragInEditModeWidensTheColumnInEveryRow() {
        // Switched on before the widget is made; cleanup() switches it off again.
        ResizableTableColumns::setSplittersEnabled(true);
        RasiHost host;
        AspectInstanceViewModel model(&host, std::nullopt);
        // Three rows, so the new width can be checked further down than the first one.
        model.setResult(withAspects({{"Ma", "Sa", "4th"}, {"Sa", "Su", "10th"}, {"Ju", "Mo", "5th"}}));
        model.recompute();
        HoroscopeAspectWidget widget;
        widget.setViewModel(&model);
        widget.resize(420, 300);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QTableView* table = widget.table();
        QCOMPARE(table->model()->rowCount(), 3);
        QCOMPARE(table->verticalHeader()->sectionSize(0), 32);

        // The first splitter among the header's children is taken for the right edge of column 0,
        // the column measured below.
        QFrame* first = nullptr;
        for (QFrame* frame : table->horizontalHeader()->findChildren<QFrame*>())
            if (nv::ui::StyleClasses::has(frame, QStringLiteral("tableColSplitter")) && !first)
                first = frame;
        QVERIFY(first);
        const int before = table->horizontalHeader()->sectionSize(0);
        const QStringList widthsBefore = capturedWidths(&widget);
        // A point inside the splitter, kept in global coordinates so that the move by 30 does not
        // depend on where the splitter goes.
        const QPointF start = first->mapToGlobal(QPointF(4, 4));
        sendMouse(first, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        sendMouse(first, QEvent::MouseMove, start + QPointF(30, 0), Qt::NoButton, Qt::LeftButton);
        sendMouse(first, QEvent::MouseButtonRelease, start + QPointF(30, 0), Qt::LeftButton, Qt::NoButton);

        const int after = table->horizontalHeader()->sectionSize(0);
        // One pixel of rounding is allowed: from 100, a width of 129 to 131 passes. The message
        // shows the change that was measured.
        QVERIFY2(qAbs(after - (before + 30)) <= 1, qPrintable(QString::number(after - before)));
        // The cells have to follow the header: visualRect gives the width the body uses for this
        // column in that row.
        for (int row = 0; row < 3; ++row)
            QCOMPARE(table->visualRect(table->model()->index(row, 0)).width(), after);
        // The drag must also reach captureWidths(), through which widths are read out, and not
        // just the header on screen.
        QVERIFY(capturedWidths(&widget) != widthsBefore);
    }

    // A widget narrower than its texts cuts none of them: each column is as wide as its longest text and
    // the table scrolls across.
    void everyCellShowsWholeAndTheTableScrollsAcross() {
        RasiHost host;
        AspectInstanceViewModel model(&host, std::nullopt);
        const QString longText = QStringLiteral("Saturn aspects Jupiter from the tenth house with full strength");
        model.setResult(withAspects({{longText, longText, longText}}));
        model.recompute();
        HoroscopeAspectWidget widget;
        widget.setViewModel(&model);
        // setStyle does not take ownership, so the widget is made the style's parent and deletes
        // it. It is set before the first show, so no painting escapes the record.
        auto* style = new RecordingStyle;
        style->setParent(&widget);
        widget.table()->setStyle(style);
        widget.resize(360, 200);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // repaint() paints at once, where update() would wait for the event loop, so the record is
        // filled when it is read below.
        widget.table()->viewport()->repaint();

        // The first column is painted whole; the others are as wide and come into view by scrolling.
        QCOMPARE(style->shown(0, 0), longText);
        // Columns outside the viewport may never be painted, so for them the section width is
        // compared with the text's own width.
        for (int column = 0; column < 3; ++column)
            QVERIFY(widget.table()->horizontalHeader()->sectionSize(column) >=
                    widget.table()->fontMetrics().horizontalAdvance(longText));
        // A maximum above 0 means the columns together are wider than the viewport.
        QVERIFY(widget.table()->horizontalScrollBar()->maximum() > 0);
    }

    // ---- yoga widget ----

    void theListAndTheModelShareTheSelection() {
        YogaInstanceViewModel model;
        HoroscopeYogaWidget widget;
        widget.setViewModel(&model);
        // Before a result arrives the list is empty, the band shows its hint, and the widget's
        // menu has no entries.
        QCOMPARE(widget.list()->model()->rowCount(), 0);
        QCOMPARE(widget.detail()->text(), QStringLiteral("Select a yoga row to show the legacy detail text here."));
        QVERIFY(widget.widgetMenu()->actions().isEmpty());

        // The model is filled while the widget is attached. The first yoga becomes the selected
        // one without a click, and the band shows its detail.
        model.updateFromResult(chartResult());
        QCOMPARE(widget.list()->model()->rowCount(), 2);
        QCOMPARE(widget.list()->currentIndex().row(), 0);
        // Qt keeps the current index and the selection apart, so both are checked.
        QVERIFY(widget.list()->selectionModel()->isSelected(widget.list()->model()->index(0, 0)));
        QCOMPARE(widget.detail()->text(), QStringLiteral("Jupiter in a kendra from the Moon"));

        // The way from the list to the model: the new current row becomes the selected yoga, and
        // the band follows.
        widget.list()->setCurrentIndex(widget.list()->model()->index(1, 0));
        QCOMPARE(model.selectedYoga()->name, QStringLiteral("Budha Aditya"));
        QCOMPARE(widget.detail()->text(), QStringLiteral("Sun and Mercury together"));

        // Clearing the selection leaves the list's current index where it was, so the widget has
        // to follow the selection itself to empty the model's yoga.
        widget.list()->clearSelection();
        QVERIFY(!model.selectedYoga());
        QCOMPARE(widget.detail()->text(), QStringLiteral("Select a yoga row to show the legacy detail text here."));
    }

    // The dashboard's layout passes ask the list for its size hints again and again; each asking measured
    // every name anew.
    void theListMeasuresItsNamesOnceForTheLayoutsThatAskAgain() {
        YogaInstanceViewModel model;
        model.updateFromResult(chartResult());
        // The list does not own this style, so it is declared before the widget and outlives it.
        nv::test::CellMeasureCount count;
        HoroscopeYogaWidget widget;
        widget.list()->setStyle(&count);
        widget.setViewModel(&model);
        widget.resize(300, 400);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const int rows = widget.list()->model()->rowCount();
        QCOMPARE(rows, 2);
        // Showing the widget may measure the names for the first time. The count starts after
        // that, so it covers the repeated passes.
        count.measured = 0;
        // Each pass asks in two ways, through a full item layout and through the size hint.
        // Measuring both names in every pass would count at least 8, while the check allows 2.
        for (int pass = 0; pass < 4; ++pass) {
            widget.list()->doItemsLayout();
            (void)widget.list()->sizeHint();
            QCoreApplication::processEvents();
        }
        QVERIFY2(count.measured <= rows, qPrintable(QString::number(count.measured)));

        // A new font is measured anew.
        QFont larger = widget.list()->font();
        // pixelSize() is -1 for a font set in points, and 24 is taken then. A font of 13 px
        // becomes 19.
        larger.setPixelSize(larger.pixelSize() > 0 ? larger.pixelSize() + 6 : 24);
        const int before = widget.list()->sizeHintForRow(0);
        widget.list()->setFont(larger);
        // Sizes that are kept must be dropped when the font changes, or the row would stay too low
        // for its text.
        QVERIFY(widget.list()->sizeHintForRow(0) > before);
    }

    void theListAndTheBandTakeTheirLooksFromTheWindowsSheet() {
        // A sheet of their own was set again, and restyled the list's rows, at every theme switch.
        QWidget window;
        // The sheet is set on the window and reaches the children from there, as the application's
        // sheet would.
        window.setStyleSheet(nv::ui::AppStyleSheet::build(
            nv::ui::UiThemeManager::buildResources(&nv::ui::UiThemeManager::themes().constFirst(), 1.0)));
        // Both the widget and its twin are children of the window, which deletes them.
        auto* widget = new HoroscopeYogaWidget(&window);
        // The look the list had from a sheet of its own, on a list of the same size and rows.
        auto* twin = new QListView(&window);
        twin->setStyleSheet(
            QStringLiteral("QListView { background: #00FFFFFF; border: 0; padding: 4px 8px; }"
                           "QListView::item { padding: 5px 8px; margin: 1px 0; border-radius: 4px; }"));
        twin->setFrameShape(QFrame::NoFrame);
        YogaInstanceViewModel model;
        model.updateFromResult(chartResult());
        widget->setViewModel(&model);
        // Sharing the model gives both lists the same rows, so a difference in geometry can come
        // from the looks alone.
        twin->setModel(widget->list()->model());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The list has its final size once the window is shown, so the twin takes it over here and
        // not earlier.
        twin->resize(widget->list()->size());
        // Goes through the widgets inside at any depth; a failure names the one that carries a
        // sheet of its own.
        for (const QWidget* inside : widget->findChildren<QWidget*>())
            QVERIFY2(inside->styleSheet().isEmpty(), qPrintable(inside->objectName()));
        // The viewport shows the list's border and padding, and the row rectangle below shows the
        // padding and margin of an item.
        QCOMPARE(widget->list()->viewport()->geometry(), twin->viewport()->geometry());
        const QModelIndex first = widget->list()->model()->index(0, 0);
        QCOMPARE(widget->list()->visualRect(first), twin->visualRect(first));
        // The band's border runs along its top only.
        const QWidget* band = widget->findChild<QWidget*>(QStringLiteral("YogaDetailBand"));
        // Equal paddings above and below cancel out in the difference, which leaves the 1 px of
        // the top border.
        const QMargins edges = band->contentsMargins();
        QCOMPARE(edges.top() - edges.bottom(), 1);
    }

    // A detail reads whole however many lines it takes, in a narrow widget too: the list gives up the
    // height, and the widget's least height counts the detail's lines.
    void aLongDetailReadsWholeAndMarkupShowsAsText() {
        YogaInstanceViewModel model;
        TathKalaCalculationResult result = fixtureResult();
        // The first detail is 23 characters repeated 8 times, 184 in all, too much for a few lines
        // at 300 px. The second yoga has markup in both name and detail.
        result.rashiTables->yogas = QList<YogaResult>{
            {QStringLiteral("Long"), QStringLiteral("A detail that goes on. ").repeated(8)},
            {QStringLiteral("<i>Marked</i>"), QStringLiteral("<b>x</b>")}};
        model.updateFromResult(std::make_shared<const TathKalaCalculationResult>(result));
        HoroscopeYogaWidget widget;
        widget.setViewModel(&model);
        widget.resize(300, 400);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QWidget* band = widget.findChild<QWidget*>(QStringLiteral("YogaDetailBand"));
        QVERIFY(band);

        // One line's height in the label's own font; with 16 px the label must become at least 64
        // high.
        const int line = widget.detail()->fontMetrics().height();
        QTRY_VERIFY(widget.detail()->height() >= 4 * line);
        // A label can be tall and still cut its last line, so this is asked separately.
        QVERIFY(!static_cast<ElidedLabel*>(widget.detail())->isElided());
        QVERIFY(widget.minimumSizeHint().height() >= band->height());

        // This time the selection starts in the model, and the band has to follow it.
        model.setSelectedYoga(model.yogaRows().at(1));
        // text() gives back the tags whatever the format. It is the plain format that makes the
        // label show them as characters instead of drawing a bold x.
        QCOMPARE(widget.detail()->textFormat(), Qt::PlainText);
        QCOMPARE(widget.detail()->text(), QStringLiteral("<b>x</b>"));
        QCOMPARE(widget.list()->model()->index(1, 0).data().toString(), QStringLiteral("<i>Marked</i>"));
    }
};

NV_TEST_CLASS(AspectYogaWidgetsTest)
#include "AspectYogaWidgetsTest.moc"
