/*
 * Checks that the measuring headers give the same sizes as a table's own headers, both when fresh
 * and after something that affects size has changed. Each case builds small shown tables, applies
 * the same change to each, flattens their header measurements into lists and compares the lists. A
 * table with its own headers is the reference, so no pixel value is written down as expected.
 */
#include "NvTest.h"

#include "Controls/Dashboard/MeasuredHeaderView.h"

#include <QEvent>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace nv::ui;

namespace {

const QString headingSheet = QStringLiteral("QHeaderView::section { padding: 2px 6px; }");

/// A shown table of three headings under `headingSheet`, with measuring headers or the table's own.
struct HeadingTable {
    // `root` owns everything: the layout puts `table` under it, and `model` is the table's child.
    // `table` must stay declared before `model`, whose initialiser uses it as parent.
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    QTableView* table = new QTableView;
    QStandardItemModel* model = new QStandardItemModel(4, 3, table);

    explicit HeadingTable(bool measuring) {
        root->setStyleSheet(headingSheet);
        auto* layout = new QVBoxLayout(root.get());
        if (measuring)
            MeasuredHeaderView::install(table);
        model->setHorizontalHeaderLabels(
            {QStringLiteral("Planet"), QStringLiteral("Sign"), QStringLiteral("Pada")});
        table->setModel(model);
        layout->addWidget(table);
        root->resize(420, 240);
        root->show();
    }

    /// What the header says each heading needs, and its own height.
    [[nodiscard]] QList<QSize> measures() const {
        // Order matters, since lists are compared entry by entry: the horizontal sections, that
        // header's size hint, then the same for the vertical one. With 3 columns and 4 rows that
        // is 3 + 1 + 4 + 1 = 9 entries.
        QList<QSize> sizes;
        for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()}) {
            for (int s = 0; s < header->count(); ++s)
                sizes << QSize(header->sectionSizeHint(s), 0);
            sizes << header->sizeHint();
        }
        return sizes;
    }
};

using HeadingChange = std::function<void(HeadingTable&)>;

} // namespace

class MeasuredHeaderViewTest : public QObject {
    Q_OBJECT

private slots:
    void aMeasuredHeaderIsATableHeader() {
        HeadingTable measuring(true);
        QVERIFY(qobject_cast<MeasuredHeaderView*>(measuring.table->horizontalHeader()));
        QVERIFY(qobject_cast<MeasuredHeaderView*>(measuring.table->verticalHeader()));
        HeadingTable plain(false);
        QCOMPARE(measuring.measures(), plain.measures());
        // QTableView turns these flags on for the headers it creates, while a bare QHeaderView
        // starts with them off, so a replacement header has to be given them.
        QCOMPARE(measuring.table->horizontalHeader()->sectionsClickable(),
                 plain.table->horizontalHeader()->sectionsClickable());
        QCOMPARE(measuring.table->horizontalHeader()->highlightSections(),
                 plain.table->horizontalHeader()->highlightSections());
        QCOMPARE(measuring.table->verticalHeader()->sectionsClickable(),
                 plain.table->verticalHeader()->sectionsClickable());
    }

    // A header measured once and then changed measures as a new one made in the changed state, and as the
    // table's own header does.
    void aReusedHeaderMeasuresAsANewOne_data() {
        // Qt Test runs the test once per row. Each lambda is wrapped in `HeadingChange` because
        // the value's type must match the column's.
        QTest::addColumn<HeadingChange>("change");
        QTest::newRow("a heading's new text (a language's)") << HeadingChange([](HeadingTable& t) {
            t.model->setHorizontalHeaderLabels(
                {QStringLiteral("Planet and node"), QStringLiteral("Sign"), QStringLiteral("Pada")});
        });
        QTest::newRow("a larger text size") << HeadingChange([](HeadingTable& t) {
            for (QHeaderView* header : {t.table->horizontalHeader(), t.table->verticalHeader()}) {
                QFont font = header->font();
                font.setPixelSize(23);
                header->setFont(font);
            }
        });
        QTest::newRow("a new sheet that pads the headings") << HeadingChange([](HeadingTable& t) {
            t.root->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 9px 21px; }"));
        });
        // Setting a sheet replaces the old one whole, so the 2px 6px padding goes as well as the
        // font changing.
        QTest::newRow("a new sheet with another heading font") << HeadingChange([](HeadingTable& t) {
            t.root->setStyleSheet(QStringLiteral("QHeaderView::section { font-size: 25px; }"));
        });
        QTest::newRow("a heading's own font") << HeadingChange([](HeadingTable& t) {
            QFont font = t.table->font();
            font.setPixelSize(27);
            t.model->setHeaderData(1, Qt::Horizontal, font, Qt::FontRole);
        });
        QTest::newRow("the sort indicator shown") << HeadingChange(
            [](HeadingTable& t) { t.table->horizontalHeader()->setSortIndicatorShown(true); });
        // Here the list itself grows, from 9 entries to 3 + 1 + 12 + 1 = 17.
        QTest::newRow("more rows") << HeadingChange([](HeadingTable& t) { t.model->setRowCount(12); });
    }
    void aReusedHeaderMeasuresAsANewOne() {
        QFETCH(HeadingChange, change);
        HeadingTable reused(true);
        // Measuring before the change gives the header a chance to keep results that the change
        // must then make stale.
        const QList<QSize> before = reused.measures();
        change(reused);
        // Delivers events the change left queued, so the header has handled them before it is
        // measured again.
        QCoreApplication::sendPostedEvents();
        HeadingTable made(true);
        change(made);
        QCoreApplication::sendPostedEvents();
        HeadingTable plain(false);
        change(plain);
        QCoreApplication::sendPostedEvents();
        // Without this, a change with no effect on size would pass the comparisons below while
        // proving nothing.
        QVERIFY(plain.measures() != before); // the change is one a measure sees
        QCOMPARE(reused.measures(), plain.measures());
        QCOMPARE(made.measures(), plain.measures());
    }
};

NV_TEST_CLASS(MeasuredHeaderViewTest)
#include "MeasuredHeaderViewTest.moc"
