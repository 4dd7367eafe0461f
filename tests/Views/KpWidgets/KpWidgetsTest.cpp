/*
 * Shows the KP tables, the chart and the ruling planets offscreen over a section view model filled
 * with sample rows, and checks both the model data and the laid-out geometry. The widgets read
 * from the section they are given, so two widgets on one section follow each other, and rows
 * replaced after a widget is shown still reach it. A KpDenseTable is an outer scroll area around a
 * QTableView: the outer one scrolls sideways, the inner one up and down. The theme is set once for
 * the class, and cleanup() sets English again after each test.
 */
#include "KpSamples.h"
#include "LanguageAndTextSize.h"
#include "NvTest.h"

#include "Controls/Dashboard/ResizableTableColumns.h"
#include "Controls/Horoscope/KpChartControl.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "Views/Horoscope/Regions/KpBhavaWidget.h"
#include "Views/Horoscope/Regions/KpChartWidget.h"
#include "Views/Horoscope/Regions/KpDenseTable.h"
#include "Views/Horoscope/Regions/KpGrahaWidget.h"
#include "Views/Horoscope/Regions/KpRulingPlanetsWidget.h"
#include "Views/Horoscope/Regions/KpSignificatorsWidget.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

using namespace nv;
using namespace nv::test;
using namespace nv::ui;

namespace {

// Looks the key up in the language set at the time of the call, so after a switch it gives the new
// expected text.
QString text(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// Reads from the model behind the view, so fonts, tooltips and marks can be checked by role
// without looking at painted pixels.
QVariant cell(const KpDenseTable* table, int row, int column, int role = Qt::DisplayRole) {
    QAbstractItemModel* model = table->table()->model();
    return model->data(model->index(row, column), role);
}

QVariant heading(const KpDenseTable* table, int column, int role = Qt::DisplayRole) {
    return table->table()->model()->headerData(column, Qt::Horizontal, role);
}

/// A section with the rows of a horary answer, one of them with an empty pada.
void fill(KpSectionDashboardViewModel& section) {
    const KpChartResult result = kpResult(KpChartKind::Horary, 3);
    section.bhavaRows()->replace(
        {kpBhavaRow(QStringLiteral("1")), kpBhavaRow(QStringLiteral("2"), QString())});
    section.grahaRows()->replace(*result.grahaRows);
    section.rulingPlanets()->replace(*result.rulingPlanets);
    section.significators()->replace(*result.significators);
    section.setKpChart(result.chart);
    section.setAscendantName(QStringLiteral("Taurus"));
    section.setHasData(true);
}

// The widget has no parent and is owned by the returned pointer. Declare the section before it, so
// that the section is destroyed last. Events are processed before returning, so callers can
// measure at once.
template <class W> std::unique_ptr<W> shown(KpSectionDashboardViewModel& section, QSize size = {900, 400}) {
    auto widget = std::make_unique<W>();
    widget->setViewModel(&section);
    widget->resize(size);
    widget->show();
    QCoreApplication::processEvents();
    return widget;
}

/// Counts the cells measured.
class CountingCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Mutable because sizeHint(), where the counting happens, is const.
    mutable int measured = 0;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }
};

/// The row heights of `table` as they are, and as a fresh fit to their contents makes them.
std::pair<QList<int>, QList<int>> rowHeightsAndRefitted(QTableView* table) {
    QList<int> shown;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        shown << table->rowHeight(row);
    table->resizeRowsToContents();
    QList<int> refitted;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        refitted << table->rowHeight(row);
    return {shown, refitted};
}

} // namespace

/// The KP widgets offscreen over a section with sample rows.
class KpWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }
    void cleanup() { LocalizationService::apply(QStringLiteral("en")); }

    void bhavaWidgetsSwitchLevelsTogetherAndKeepTheirWidths() {
        KpSectionDashboardViewModel section(1);
        fill(section);
        auto first = std::make_unique<KpBhavaWidget>();
        // The widths are seeded before the view model is set and the widget shown, so that the
        // first layout already uses them. There is one entry for each of the eight columns of the
        // three-level table; "60" must come out as 60 pixels.
        ResizableTableColumns::seedControllers(
            first.get(), TableColumnWidths{{QStringLiteral("bhava3"),
                                            {QStringLiteral("60"), QStringLiteral("*"), QStringLiteral("2*"),
                                             QStringLiteral("1.5*"), QStringLiteral("*"), QStringLiteral("*"),
                                             QStringLiteral("*"), QStringLiteral("*")}}});
        first->setViewModel(&section);
        first->resize(1000, 300);
        first->show();
        auto second = shown<KpBhavaWidget>(section);
        QHeaderView* header3 = first->threeLevelTable()->table()->horizontalHeader();
        const int dragged = header3->sectionSize(0);
        QCOMPARE(dragged, 60);

        // The click goes to the second widget only, but the number of levels is held by the
        // section, so both widgets must change.
        second->sixButton()->click();
        QCoreApplication::processEvents();
        QCOMPARE(section.bhavaLordLevels(), 6);
        for (KpBhavaWidget* widget : {first.get(), second.get()}) {
            QVERIFY(widget->sixLevelTable()->isVisible());
            QVERIFY(!widget->threeLevelTable()->isVisible());
            QVERIFY(widget->sixButton()->isChecked() && !widget->threeButton()->isChecked());
            QCOMPARE(widget->sixLevelTable()->table()->model()->columnCount(), 11);
            QCOMPARE(widget->sixLevelTable()->table()->model()->rowCount(), 2);
        }
        // The six-level table has its own column widths: its first column is 34 wide and does not
        // take over the 60 seeded for the other table.
        QCOMPARE(first->sixLevelTable()->table()->horizontalHeader()->sectionSize(0), 34);

        first->threeButton()->click();
        QCoreApplication::processEvents();
        QVERIFY(second->threeLevelTable()->isVisible() && !second->sixLevelTable()->isVisible());
        // The hidden three-level table has kept its width through the switch to six levels and
        // back.
        QCOMPARE(header3->sectionSize(0), dragged);
        // The capture covers both tables, including the one now hidden, and gives the seeded
        // column back in the form it was seeded in, "60".
        const auto widths = ResizableTableColumns::captureWidths(first.get());
        QVERIFY(widths && widths->contains(QStringLiteral("bhava3")) &&
                widths->contains(QStringLiteral("bhava6")));
        QCOMPARE(widths->value(QStringLiteral("bhava3")).first(),
                 std::optional<QString>(QStringLiteral("60")));
    }

    void bhavaCells() {
        KpSectionDashboardViewModel section(0);
        fill(section);
        auto widget = shown<KpBhavaWidget>(section);
        const KpDenseTable* table = widget->threeLevelTable();
        QCOMPARE(table->table()->model()->columnCount(), 8);
        // The pada follows the nakshatra in brackets. The second row of fill() has an empty pada,
        // which leaves the brackets empty rather than dropping them.
        QCOMPARE(cell(table, 0, 3).toString(), QStringLiteral("Ashwini (2)"));
        QCOMPARE(cell(table, 1, 3).toString(), QStringLiteral("Ashwini ()"));
        QCOMPARE(cell(table, 0, 0, Qt::FontRole).value<QFont>().weight(), QFont::DemiBold);
        // The cusp column is monospaced whether or not "Courier New" is installed.
        QVERIFY(QFontInfo(cell(table, 0, 2, Qt::FontRole).value<QFont>()).fixedPitch());
        // Column 10 is the last of the eleven in the six-level table.
        QCOMPARE(cell(widget->sixLevelTable(), 0, 10).toString(), QStringLiteral("Ju"));
    }

    void retrogradeMark() {
        KpSectionDashboardViewModel section(0);
        fill(section);
        auto widget = shown<KpGrahaWidget>(section);
        const KpDenseTable* table = widget->threeLevelTable();
        QCOMPARE(cell(table, 0, 0).toString(), QStringLiteral("Su"));
        // The mark has a role of its own, so the display text stays the bare planet name. A planet
        // that is not retrograde gives null for the mark and for the tooltip, not an empty text.
        QVERIFY(cell(table, 0, 0, KpGrahaWidget::MarkRole).isNull());
        QVERIFY(cell(table, 0, 0, Qt::ToolTipRole).isNull());
        QCOMPARE(cell(table, 1, 0).toString(), QStringLiteral("Sa"));
        QCOMPARE(cell(table, 1, 0, KpGrahaWidget::MarkRole).toString(), QStringLiteral("R"));
        QCOMPARE(cell(table, 1, 0, KpGrahaWidget::MarkBrushRole).value<QBrush>().color(),
                 UiThemeManager::brush(QStringLiteral("NvTextMutedBrush")).color());
        QCOMPARE(cell(table, 1, 0, Qt::ToolTipRole).toString(), QStringLiteral("Retrograde"));
        QVERIFY(QFontInfo(cell(table, 1, 3, Qt::FontRole).value<QFont>()).fixedPitch());
        QCOMPARE(heading(table, 3).toString(), QStringLiteral("Longitude"));
    }

    void narrowWidgetScrollsSideways() {
        KpSectionDashboardViewModel section(1);
        QList<KpBhavaRowDto> rows;
        // Forty rows do not fit in a height of 300 and the columns do not fit in a width of 400,
        // so scrolling is needed in both directions.
        for (int i = 1; i <= 40; ++i)
            rows.append(kpBhavaRow(QString::number(i)));
        section.bhavaRows()->replace(rows);
        auto widget = shown<KpBhavaWidget>(section, {400, 300});
        KpDenseTable* outer = widget->threeLevelTable();
        QTableView* table = outer->table();
        QVERIFY(table->width() >= 660);
        QVERIFY(outer->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(outer->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Header and rows are one view: sideways they move together, up and down only the rows scroll.
        outer->horizontalScrollBar()->setValue(outer->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        // At the far right, the first heading and the first column must still have the same
        // offset.
        QCOMPARE(table->horizontalHeader()->sectionViewportPosition(0), table->columnViewportPosition(0));
        QVERIFY(table->verticalScrollBar()->maximum() > 0);
        // Noted before scrolling down, to show afterwards that the heading row has not moved with
        // the rows.
        const int headerTop = table->horizontalHeader()->mapTo(widget.get(), QPoint(0, 0)).y();
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QCOMPARE(table->horizontalHeader()->mapTo(widget.get(), QPoint(0, 0)).y(), headerTop);
        // The inner table is never taller than the space it is seen through, so its own scroll bar
        // reaches every row and the outer area needs none.
        QVERIFY(table->height() <= outer->viewport()->height());
    }

    void tablesShowEveryHeadingAndCellWhole_data() { nv::test::addLanguageAndTextSizeRows(); }
    void tablesShowEveryHeadingAndCellWhole() {
        // Each column is as wide as its heading and its widest cell (its heading alone where the cells
        // wrap), at either level, and the table as wide as its columns: a narrow widget scrolls to them.
        QFETCH(QString, language);
        QFETCH(double, scale);
        const LanguageAndTextSize reading(language, scale);
        KpSectionDashboardViewModel section(0);
        // Long names and a two-digit number in single rows beside short ones, so that the widest
        // cell and not the first one has to set the column's width.
        KpBhavaRowDto bhava = kpBhavaRow(QStringLiteral("12"), QStringLiteral("4"));
        bhava.sign = QStringLiteral("Sagittarius");
        bhava.nakshatra = QStringLiteral("Uttara Bhadrapada");
        bhava.startLong = QStringLiteral("28°53′59″");
        KpGrahaRowDto graha = kpGrahaRow(QStringLiteral("Jupiter"), true);
        graha.nakshatra = bhava.nakshatra;
        graha.sign = bhava.sign;
        section.bhavaRows()->replace({kpBhavaRow(QStringLiteral("1")), bhava});
        section.grahaRows()->replace({kpGrahaRow(QStringLiteral("Su")), graha});
        section.significators()->replace(
            {kpSignificatorRow(QStringLiteral("1"), QStringLiteral("Su, Mo, Ma, Me, Ju, Ve, Sa, Ra, Ke"))});
        auto bhavaWidget = shown<KpBhavaWidget>(section, {400, 300});
        auto grahaWidget = shown<KpGrahaWidget>(section, {400, 300});
        auto significators = shown<KpSignificatorsWidget>(section, {400, 300});
        // A failed check returns from this lambda only; the test is marked as failed, and the loop
        // below still goes on to the next table.
        const auto check = [](const KpDenseTable* outer) {
            QTableView* table = outer->table();
            const QHeaderView* header = table->horizontalHeader();
            for (int c = 0; c < header->count(); ++c) {
                const QString head = table->model()->headerData(c, Qt::Horizontal).toString();
                // sectionSizeHint() is the width the heading itself needs in the current language
                // and text size.
                QVERIFY2(header->sectionSizeHint(c) <= header->sectionSize(c),
                         qPrintable(QStringLiteral("%1: %2 > %3")
                                        .arg(head)
                                        .arg(header->sectionSizeHint(c))
                                        .arg(header->sectionSize(c))));
                // Cells that wrap may be narrower than their text on one line, so for such a table
                // only the heading counts.
                if (table->wordWrap())
                    continue;
                for (int r = 0; r < table->model()->rowCount(); ++r) {
                    const QModelIndex index = table->model()->index(r, c);
                    QVERIFY2(table->sizeHintForIndex(index).width() <= table->columnWidth(c),
                             qPrintable(index.data().toString() + QStringLiteral(" under ") + head));
                }
            }
            // The columns together fit the inner table, so nothing is cut off there. The width
            // missing in a 400 pixel widget must be made up by the outer scroll bar, which the
            // next check asks for.
            QVERIFY2(
                header->length() <= table->viewport()->width(),
                qPrintable(QStringLiteral("%1 > %2").arg(header->length()).arg(table->viewport()->width())));
            QVERIFY(outer->horizontalScrollBar()->maximum() > 0);
        };
        // The two widget types are cast to their common base, because one initializer list needs
        // one element type.
        for (KpLordTablesWidget* widget : {static_cast<KpLordTablesWidget*>(bhavaWidget.get()),
                                           static_cast<KpLordTablesWidget*>(grahaWidget.get())}) {
            check(widget->threeLevelTable());
            widget->sixButton()->click();
            QCoreApplication::processEvents();
            check(widget->sixLevelTable());
            widget->threeButton()->click();
        }
        check(significators->table());
    }

    void longSignificatorListsWrap() {
        KpSectionDashboardViewModel section(0);
        section.significators()->replace(
            {kpSignificatorRow(
                 QStringLiteral("1"),
                 QStringLiteral("Su, Mo, Ma, Me, Ju, Ve, Sa, Ra, Ke, Su, Mo, Ma, Me, Ju, Ve, Sa, Ra, "
                                "Ke, Su, Mo, Ma, Me, Ju, Ve, Sa, Ra, Ke")),
             kpSignificatorRow(QStringLiteral("2"), QStringLiteral("Su"))});
        auto widget = shown<KpSignificatorsWidget>(section, {760, 400});
        QTableView* table = widget->table()->table();
        QVERIFY(table->wordWrap());
        // Twenty-seven names in one cell need several lines at this width while a single name
        // needs one, so the first row must be the taller.
        QVERIFY(table->rowHeight(0) > table->rowHeight(1));
        // Aligned to the top, so that a short cell starts level with the first line of a long list
        // beside it.
        QCOMPARE(cell(widget->table(), 0, 0, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(cell(widget->table(), 0, 6).toString(), QString());
        QCOMPARE(heading(widget->table(), 5).toString(), QStringLiteral("Nakshatra Significators"));
    }

    void significatorRowsAreFittedAgainOnlyWhenTheirCellsChange() {
        // A dashboard laying the widget out resizes and shows its header many times at the columns it
        // already has; each fit measures every cell, so only a new column width, header height or font
        // fits the rows again.
        KpSectionDashboardViewModel section(1);
        fill(section);
        auto widget = shown<KpSignificatorsWidget>(section, {760, 400});
        QTableView* table = widget->table()->table();
        // setItemDelegate() does not take ownership, so the table is given as the parent and
        // deletes the delegate.
        auto* counting = new CountingCellDelegate(table);
        table->setItemDelegate(counting);
        QHeaderView* header = table->horizontalHeader();
        // The old and the new size are equal, as when a layout pass changes nothing. sendEvent()
        // delivers at once, so the count can be checked right after it.
        QResizeEvent same(header->size(), header->size());
        QCoreApplication::sendEvent(header, &same);
        QCOMPARE(counting->measured, 0);

        // A column 60 pixels narrower can wrap its text onto more lines, so now the cells must be
        // measured and the rows fitted anew.
        header->resizeSection(5, header->sectionSize(5) - 60);
        QVERIFY(counting->measured > 0);
        auto [narrowed, refitted] = rowHeightsAndRefitted(table);
        QCOMPARE(narrowed, refitted);

        // A larger text size draws the cells taller at the same widths.
        const auto textSize =
            qScopeGuard([] { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); });
        // The column widths do not change here, so the refit has to be set off by the font alone.
        // The last check shows that the heights did change, since the two lists would also agree
        // if the new text size had reached nothing.
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.4);
        QCoreApplication::processEvents();
        auto [enlarged, refittedLarger] = rowHeightsAndRefitted(table);
        QCOMPARE(enlarged, refittedLarger);
        QVERIFY(enlarged != narrowed);
    }

    void emptyCollectionsShowTheHeaderAlone() {
        KpSectionDashboardViewModel section(2);
        auto bhava = shown<KpBhavaWidget>(section);
        auto graha = shown<KpGrahaWidget>(section);
        auto significators = shown<KpSignificatorsWidget>(section);
        auto ruling = shown<KpRulingPlanetsWidget>(section);
        for (const KpDenseTable* table :
             {bhava->threeLevelTable(), graha->threeLevelTable(), significators->table()}) {
            QCOMPARE(table->table()->model()->rowCount(), 0);
            QVERIFY(table->table()->horizontalHeader()->isVisible());
        }
        QVERIFY(bhava->threeButton()->isVisible() && bhava->threeButton()->isChecked());
        QCOMPARE(ruling->rowCount(), 0);
        // With no rows there is no label either: roleLabel() returns null for a row that does not
        // exist.
        QVERIFY(!ruling->roleLabel(0));
    }

    void chartWidget() {
        KpSectionDashboardViewModel section(0);
        auto widget = shown<KpChartWidget>(section, {500, 400});
        KpChartControl* chart = widget->chart();
        // The widget is shown before the section has a chart and must take it, the ascendant name
        // and the colours over when fill() sets them.
        QVERIFY(!chart->chart());
        QVERIFY(chart->drawing().ascendantName.isEmpty());
        // A margin of 8 on each side is why 16 is added to both minimum sizes below.
        QCOMPARE(chart->mapTo(widget.get(), QPoint()), widget->contentsRect().topLeft() + QPoint(8, 8));
        fill(section);
        QVERIFY(chart->chart());
        QCOMPARE(chart->drawing().ascendantName, QStringLiteral("Taurus"));
        QCOMPARE(chart->drawing().ink.color(), section.chartForeground().color());
        QCOMPARE(chart->drawing().lord.color(), section.chartLordBrush().color());
        // The chart never goes below its readable width: the widget holds that as its least size, which
        // the dashboard gives its cell (scrolling where the window is smaller), rather than shrink the text.
        const int readable = chart->readableWidth();
        // Must be above 300, or the resize to 300 below would not be too narrow.
        QVERIFY(readable > 300);
        QVERIFY(widget->minimumWidth() >= readable + 16);
        // The least height is four fifths of the readable width plus the margins: a readable width
        // of 400 would need 400 × 4 / 5 + 16 = 336.
        QVERIFY(widget->minimumHeight() >= readable * 4 / 5 + 16);
        // Qt raises a requested size to the widget's minimum, so the chart stays at exactly its
        // readable width. With more room, as in the second resize, it grows beyond that.
        widget->resize(300, 200);
        QCoreApplication::processEvents();
        QCOMPARE(chart->width(), readable);
        QVERIFY(chart->height() >= readable * 4 / 5);
        widget->resize(900, 800);
        QCoreApplication::processEvents();
        QVERIFY(chart->width() > readable);
    }

    void longestRoleSetsTheRoleColumn() {
        KpSectionDashboardViewModel section(1);
        // The longest role is in the middle row, so neither the first nor the last row can set the
        // column width by chance.
        section.rulingPlanets()->replace({{QStringLiteral("Day"), QStringLiteral("Th")},
                                          {QStringLiteral("A much longer ruling role"), QStringLiteral("Ju")},
                                          {QStringLiteral("Moon"), QStringLiteral("Sa")}});
        auto widget = shown<KpRulingPlanetsWidget>(section, {400, 300});
        QCOMPARE(widget->rowCount(), 3);
        const int planetX = widget->planetLabel(0)->x();
        for (int row = 0; row < 3; ++row) {
            // The planets must line up in one column, starting to the right of the space the
            // longest role needs.
            QCOMPARE(widget->planetLabel(row)->x(), planetX);
            QVERIFY(widget->roleLabel(row)->width() >= widget->roleLabel(1)->sizeHint().width());
            // Plain text, so that a role containing markup characters is shown as written.
            QCOMPARE(widget->roleLabel(row)->textFormat(), Qt::PlainText);
        }
        QVERIFY(planetX >= widget->roleLabel(1)->sizeHint().width());
        QCOMPARE(widget->planetLabel(1)->text(), QStringLiteral("Ju"));
    }

    void languageSwitchRelabelsInPlace() {
        KpSectionDashboardViewModel section(1);
        fill(section);
        auto bhava = shown<KpBhavaWidget>(section);
        auto significators = shown<KpSignificatorsWidget>(section);
        // Kept to compare after the switch: the same pointer means the headings were changed in
        // the existing model, not by building a new one.
        const QAbstractItemModel* model = bhava->threeLevelTable()->table()->model();
        QCOMPARE(heading(bhava->threeLevelTable(), 5).toString(), QStringLiteral("Star L."));
        QCOMPARE(heading(bhava->threeLevelTable(), 5, Qt::ToolTipRole).toString(),
                 QStringLiteral("Star Lord"));
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(bhava->threeLevelTable()->table()->model(), model);
        for (const KpDenseTable* table :
             {bhava->threeLevelTable(), bhava->sixLevelTable(), significators->table()}) {
            const int columns = table->table()->model()->columnCount();
            for (int column = 0; column < columns; ++column) {
                const QString heading =
                    table->table()->model()->headerData(column, Qt::Horizontal).toString();
                QVERIFY(!heading.isEmpty());
                // The resource keys begin with NvString, so a heading that does too would be a key
                // shown in place of its text.
                QVERIFY2(!heading.startsWith(QStringLiteral("NvString")), qPrintable(heading));
            }
        }
        QCOMPARE(heading(bhava->threeLevelTable(), 5).toString(), text("NvString.Kp.Col.StarLord"));
        QCOMPARE(heading(bhava->threeLevelTable(), 5, Qt::ToolTipRole).toString(),
                 text("NvString.Kp.StarLord"));
        // Makes sure the Sinhala text differs from the English one; otherwise the comparisons
        // above would pass even if the headings had not changed.
        QVERIFY(text("NvString.Kp.StarLord") != QStringLiteral("Star Lord"));
    }
};

NV_TEST_CLASS(KpWidgetsTest)
#include "KpWidgetsTest.moc"
