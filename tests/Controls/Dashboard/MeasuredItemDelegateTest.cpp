/*
 * Compares a table whose delegate keeps the cell measures it has made with a table on its own
 * delegate, and counts how often the style is asked to measure. CellTable builds both kinds from
 * the same texts, sheet and column width, and measures() flattens the size hints of columns, rows
 * and cells into one list, so a single comparison covers them. Two tests ask again after nothing,
 * or nothing that matters, has changed. The data-driven one changes text, font, sheet, wrapping or
 * width between two rounds, where a stale measure would show up as a differing number.
 */
#include "NvTest.h"

#include "CellMeasureCount.h"

#include "Controls/Dashboard/MeasuredItemDelegate.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace nv::ui;

namespace {

const QString cellSheet = QStringLiteral("QTableView::item { padding: 2px 6px; }");

/// A shown table of wrapping cells under `cellSheet`, with a measuring delegate or the table's own.
struct CellTable {
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    QTableView* table = new QTableView;
    // Declared after `table` because members are initialised in that order and the model takes the
    // table as its parent. The layout later hands the table to `root`, so deleting `root` frees
    // all three.
    QStandardItemModel* model = new QStandardItemModel(3, 2, table);

    explicit CellTable(bool measuring) {
        root->setStyleSheet(cellSheet);
        auto* layout = new QVBoxLayout(root.get());
        if (measuring)
            MeasuredItemDelegate::install(table);
        const QStringList texts{QStringLiteral("Moon"),   QStringLiteral("In the fourth house"),
                                QStringLiteral("Saturn"), QStringLiteral("Aspects the Moon from the ninth"),
                                QStringLiteral("Rahu"),   QString()};
        for (int i = 0; i < texts.size(); ++i)
            model->setData(model->index(i / 2, i % 2), texts.at(i));
        table->setModel(model);
        table->setWordWrap(true);
        // The header has sections only once the model is set, so this cannot move above setModel.
        // The narrow column gives the longer texts a reason to wrap.
        table->horizontalHeader()->resizeSection(1, 90);
        layout->addWidget(table);
        root->resize(420, 240);
        root->show();
    }

    /// What the view says each column and row needs, and each cell alone.
    [[nodiscard]] QList<int> measures() const {
        // QTableView makes its overrides of the row and column hints protected; through the base
        // class they can be called, and the virtual call still reaches them.
        const QAbstractItemView* view = table;
        QList<int> sizes;
        // Two columns and three rows give 2 + 3 * (1 + 2 * 2) = 17 numbers, in the same order for
        // each table.
        for (int c = 0; c < model->columnCount(); ++c)
            sizes << view->sizeHintForColumn(c);
        for (int r = 0; r < model->rowCount(); ++r) {
            sizes << view->sizeHintForRow(r);
            for (int c = 0; c < model->columnCount(); ++c) {
                const QSize cell = view->sizeHintForIndex(model->index(r, c));
                sizes << cell.width() << cell.height();
            }
        }
        return sizes;
    }
};

using CellChange = std::function<void(CellTable&)>;

} // namespace

class MeasuredItemDelegateTest : public QObject {
    Q_OBJECT

private slots:
    void aMeasuredCellMeasuresAsThePlainOne() {
        CellTable measuring(true);
        QVERIFY(qobject_cast<MeasuredItemDelegate*>(measuring.table->itemDelegate()));
        CellTable plain(false);
        QCOMPARE(measuring.measures(), plain.measures());
        QCOMPARE(measuring.measures(), plain.measures()); // asked again, from the kept measures
    }

    // A row's height, and a column's width where its cells do not wrap, change nothing in how a cell
    // measures: a row sized to its wrapping cells is asked again at the height it took, which measured
    // every wrapping cell twice.
    void aCellIsMeasuredOnceAtEveryRowHeight() {
        // Declared before the table so that it is destroyed after it: setStyle does not take
        // ownership.
        nv::test::CellMeasureCount count;
        CellTable measuring(true);
        measuring.table->setStyle(&count);
        const QList<int> wrapped = measuring.measures();
        const int wrappedMeasures = count.measured;
        QVERIFY(wrappedMeasures > 0);
        for (int r = 0; r < measuring.model->rowCount(); ++r)
            measuring.table->setRowHeight(r, measuring.table->rowHeight(r) + 17 * (r + 1));
        QCOMPARE(measuring.measures(), wrapped);
        // The count runs on through the whole test, so an equal total means that the second round,
        // with rows 17, 34 and 51 pixels taller, measured no cell again.
        QCOMPARE(count.measured, wrappedMeasures);

        measuring.table->setWordWrap(false);
        const QList<int> oneLine = measuring.measures();
        const int oneLineMeasures = count.measured;
        // Without wrapping the width no longer matters either, so the column may shrink from 90 to
        // 60 here without a new measure.
        measuring.table->horizontalHeader()->resizeSection(1, 60);
        for (int r = 0; r < measuring.model->rowCount(); ++r)
            measuring.table->setRowHeight(r, 9 + r);
        QCOMPARE(measuring.measures(), oneLine);
        QCOMPARE(count.measured, oneLineMeasures);
    }

    // A table measured once and then changed measures as a new one made in the changed state, and as the
    // table's own delegate does.
    void aReusedDelegateMeasuresAsANewOne_data() {
        QTest::addColumn<CellChange>("change");
        // The index stays the same while its text grows, so a measure kept for the index alone
        // would still be that of "Moon".
        QTest::newRow("a cell's new text (a language's)") << CellChange([](CellTable& t) {
            t.model->setData(t.model->index(0, 0), QStringLiteral("Moon and Mars together"));
        });
        QTest::newRow("a larger text size") << CellChange([](CellTable& t) {
            QFont font = t.table->font();
            font.setPixelSize(23);
            t.table->setFont(font);
        });
        QTest::newRow("a new sheet that pads the cells") << CellChange([](CellTable& t) {
            t.root->setStyleSheet(QStringLiteral("QTableView::item { padding: 9px 21px; }"));
        });
        QTest::newRow("a new sheet with another cell font") << CellChange(
            [](CellTable& t) { t.root->setStyleSheet(QStringLiteral("QTableView { font-size: 25px; }")); });
        QTest::newRow("a cell's own font") << CellChange([](CellTable& t) {
            QFont font = t.table->font();
            font.setPixelSize(27);
            t.model->setData(t.model->index(1, 0), font, Qt::FontRole);
        });
        QTest::newRow("a narrower wrapping column")
            << CellChange([](CellTable& t) { t.table->horizontalHeader()->resizeSection(1, 50); });
        QTest::newRow("wrapping turned off") << CellChange([](CellTable& t) { t.table->setWordWrap(false); });
        QTest::newRow("a cell's own size") << CellChange(
            [](CellTable& t) { t.model->setData(t.model->index(2, 0), QSize(77, 31), Qt::SizeHintRole); });
    }
    void aReusedDelegateMeasuresAsANewOne() {
        QFETCH(CellChange, change);
        CellTable reused(true);
        const QList<int> before = reused.measures();
        change(reused);
        QCoreApplication::sendPostedEvents();
        // Changed before its first measures() call, whereas `reused` was already asked for its
        // sizes in the old state.
        CellTable made(true);
        change(made);
        QCoreApplication::sendPostedEvents();
        CellTable plain(false);
        change(plain);
        QCoreApplication::sendPostedEvents();
        // Guards the data rows: with a change that left the sizes alone, the two comparisons below
        // would pass even on stale measures.
        QVERIFY(plain.measures() != before); // the change is one a measure sees
        QCOMPARE(reused.measures(), plain.measures());
        QCOMPARE(made.measures(), plain.measures());
    }
};

NV_TEST_CLASS(MeasuredItemDelegateTest)
#include "MeasuredItemDelegateTest.moc"
