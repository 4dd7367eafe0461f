/*
 * Registers small tables with ResizableTableColumns and checks the widths their columns take, the
 * texts captured from them and how often cells are measured. Widths come from a column string such
 * as "30,100,*" or from stored texts seeded for the root widget, before or after the table
 * registers. Whether a table gets splitters depends on a static switch read when it is built, so
 * tests set it before building. TableWidget serves the seeding, capturing and dragging tests;
 * GrowingTable and the two delegates serve those that watch measuring, by seeing which cells are
 * asked for a size hint and at what width.
 */
#include "NvTest.h"

#include "Controls/Dashboard/MeasuredTableView.h"
#include "Controls/Dashboard/ResizableTableColumns.h"
#include "Views/Binding/StyleClasses.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSet>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>

using namespace nv;
using namespace nv::ui;

namespace {

const QString group = QStringLiteral("cusps");

/// A dashboard widget with one three-row table, built as the surface builds it: seeded first, then
/// the table registers.
struct TableWidget {
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    QTableView* table = new QTableView;

    explicit TableWidget(const std::optional<TableColumnWidths>& stored = std::nullopt,
                         const QString& columns = QStringLiteral("30,100,*")) {
        auto* layout = new QVBoxLayout(root.get());
        table->setModel(new QStandardItemModel(3, 3, table));
        // A vertical scroll bar would take its width from the viewport, and the expected star
        // widths are worked out from that.
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(table);
        // The texts wait on the root until a table registers under the same group; without stored
        // widths the table falls back to `columns`.
        ResizableTableColumns::seedControllers(root.get(), stored);
        ResizableTableColumns::registerTable(root.get(), table, group, columns);
        root->resize(420, 240);
        root->show();
    }

    [[nodiscard]] int viewportWidth() const { return table->viewport()->width(); }
    /// The header's widths, checked against the cells of every row.
    [[nodiscard]] QList<int> widths() const {
        QList<int> header;
        for (int c = 0; c < 3; ++c) {
            header << table->horizontalHeader()->sectionSize(c);
            // With the grid on, a 40 pixel section has cells 39 wide, so the line is added back
            // before comparing. A row out of step with the header makes the result an empty list,
            // which fails the caller's comparison.
            const int grid = table->showGrid() ? 1 : 0; // a cell leaves room for its grid line
            for (int r = 0; r < 3; ++r) {
                const QRect cell = table->visualRect(table->model()->index(r, c));
                if (cell.width() + grid != header.last() ||
                    cell.x() != table->horizontalHeader()->sectionViewportPosition(c))
                    return {};
            }
        }
        return header;
    }
    [[nodiscard]] QStringList captured() const {
        const auto widths = ResizableTableColumns::captureWidths(root.get());
        QStringList texts;
        if (widths)
            if (const auto* list = widths->find(group))
                for (const auto& text : *list)
                    texts << text.value_or(QStringLiteral("<none>"));
        return texts;
    }
    [[nodiscard]] QList<QFrame*> splitters() const {
        QList<QFrame*> found;
        // The class name picks the splitters out from other frames that the header may hold. The
        // tests index this list from the left: 0 follows the first column, 1 the second.
        for (QFrame* frame : table->horizontalHeader()->findChildren<QFrame*>())
            if (StyleClasses::has(frame, QStringLiteral("tableColSplitter")))
                found << frame;
        return found;
    }
};

/// Stored texts; "<none>" stands for a text missing from the file.
TableColumnWidths stored(const QStringList& texts) {
    QList<std::optional<QString>> list;
    for (const QString& text : texts)
        list << (text == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(text));
    return TableColumnWidths{{group, list}};
}

/// Counts the cells measured below the first row: measuring the whole table asks for every row.
class CountingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.row() > 0)
            ++laterRows;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    // Mutable because sizeHint is const. Tests set it back to 0 to count from a chosen moment.
    mutable int laterRows = 0;
};

// Changes append their rules to this sheet instead of replacing it. At equal specificity the later
// rule wins, so a table differs just in what the appended rules say.
const QString growingTableSheet = QStringLiteral("QTableView { color: #202020; } QHeaderView::section { padding: 0 4px; }");

struct GrowingTable;
using TableChange = std::function<void(GrowingTable&)>;

/// A growing table of twelve rows whose widest texts sit below the first row, under `growingTableSheet`.
struct GrowingTable {
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    QTableView* table = new QTableView;
    CountingDelegate* delegate = new CountingDelegate(table);

    explicit GrowingTable(const TableChange& before = {}) {
        root->setStyleSheet(growingTableSheet);
        auto* layout = new QVBoxLayout(root.get());
        auto* model = new QStandardItemModel(12, 3, table);
        model->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Sign"), QStringLiteral("Note")});
        for (int r = 0; r < 12; ++r) {
            model->setItem(r, 0, new QStandardItem(QString::number(r + 1)));
            // The one long text sits in row index 7, so the width this column needs cannot be
            // learnt from the first row; a fresh measure has to show up in `laterRows`.
            model->setItem(r, 1, new QStandardItem(r == 7 ? QStringLiteral("Sagittarius and Capricorn")
                                                          : QStringLiteral("Leo")));
            model->setItem(r, 2, new QStandardItem(QStringLiteral("-")));
        }
        table->setModel(model);
        table->setItemDelegate(delegate);
        layout->addWidget(table);
        root->resize(420, 480);
        // Runs ahead of registration, so a table built with a change is measured in the changed
        // state from the start and can serve as the reference for one changed later.
        if (before)
            before(*this);
        ResizableTableColumns::registerTable(root.get(), table, group, QStringLiteral("30,40,*"),
                                             ResizableTableColumns::Overflow::Grow);
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root.get()));
    }

    [[nodiscard]] QList<int> widths() const {
        QList<int> sizes;
        for (int c = 0; c < 3; ++c)
            sizes << table->horizontalHeader()->sectionSize(c);
        return sizes;
    }
};

/// Notes the width of every cell of the wrapping column that its row is fitted to.
class WidthNotingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.column() == 1)
            widths << option.rect.width();
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable QList<int> widths;
};

void sendMouse(QWidget* target, QEvent::Type type, QPointF global, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    // The local position is worked out from the global one at each send, so it stays right when a
    // drag has already moved the target. sendEvent delivers at once, and the widths can be checked
    // straight after.
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Lets QTest hold a change in a data column and fetch it again.
Q_DECLARE_METATYPE(TableChange)

class ResizableTableColumnsTest : public QObject {
    Q_OBJECT
private slots:
    // The switch is static and outlives a test's tables. Resetting it on both sides keeps a test
    // that turns it on from giving splitters to the next one.
    void init() { ResizableTableColumns::setSplittersEnabled(false); }
    void cleanup() { ResizableTableColumns::setSplittersEnabled(false); }

    void storedWidthsShowInHeaderAndRows() {
        TableWidget w(stored({"40", "120", "1.5*"}));
        // The pixel columns take 40 + 120 = 160 and the star column the rest. As the only star its
        // weight of 1.5 does not affect the width, yet it must come back in the captured text.
        QCOMPARE(w.widths(), QList<int>({40, 120, w.viewportWidth() - 160}));
        QCOMPARE(w.captured(), QStringList({"40", "120", "1.5*"}));
    }

    void storedWidthsThatDoNotFitAreIgnored_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("two texts for three columns") << QStringList{"40", "120"};
        QTest::newRow("four texts") << QStringList{"40", "120", "*", "*"};
        QTest::newRow("a text that is no length") << QStringList{"40", "abc", "*"};
        QTest::newRow("a missing text") << QStringList{"40", "<none>", "*"};
    }

    void storedWidthsThatDoNotFitAreIgnored() {
        QFETCH(QStringList, texts);
        TableWidget w(stored(texts));
        // One unusable text discards the whole list: the valid "40" is dropped as well, and the
        // first column shows the declared 30. The declared "*" is captured with its weight written
        // out, as "1*".
        QCOMPARE(w.widths(), QList<int>({30, 100, w.viewportWidth() - 130}));
        QCOMPARE(w.captured(), QStringList({"30", "100", "1*"}));
    }

    void seedingARegisteredTableReplacesItsWidthsAtOnce() {
        TableWidget w;
        ResizableTableColumns::seedControllers(w.root.get(), stored({"50", "2*", "*"}));
        // The 50 pixel column is taken off first, then the rest is split 2 to 1. With a viewport
        // of 410, for instance, 360 remain and the second column takes 240.
        const int twoShares = int(std::lround((w.viewportWidth() - 50) * 2.0 / 3.0));
        QCOMPARE(w.widths().mid(0, 2), QList<int>({50, twoShares}));
        ResizableTableColumns::seedControllers(w.root.get(), stored({"60", "70"}));
        // Two texts do not fit three columns, so this seed changes nothing: the width stays at the
        // earlier seed's 50 and goes neither to 60 nor back to the declared 30.
        QCOMPARE(w.widths().first(), 50);
    }

    void columnsAreNeverNarrowerThanTheMinimum() {
        TableWidget w(std::nullopt, QStringLiteral("10,100,*"));
        // A length of 10 is shown at the 24 pixel minimum.
        QCOMPARE(w.widths().first(), 24);
        // The length itself is kept.
        QCOMPARE(w.captured().first(), QString("10"));
    }

    void widgetsOfOneKindKeepSeparateWidths() {
        // Both tables register under the same group name, so the widths have to be kept per root
        // widget; otherwise the second would show the first one's.
        TableWidget first(stored({"40", "120", "1.5*"}));
        TableWidget second;
        QCOMPARE(first.captured(), QStringList({"40", "120", "1.5*"}));
        QCOMPARE(second.captured(), QStringList({"30", "100", "1*"}));
    }

    void aWidgetWithoutTablesCapturesNothing() {
        QWidget plain;
        QVERIFY(!ResizableTableColumns::captureWidths(&plain));
        // Seeded texts wait for a table that never comes: still nothing known.
        ResizableTableColumns::seedControllers(&plain, stored({"40", "120", "1.5*"}));
        QVERIFY(!ResizableTableColumns::captureWidths(&plain));
    }

    void onlyTablesRegisteredInEditModeCanBeResized() {
        std::optional<TableColumnWidths> saved;
        {
            TableWidget viewing;
            QVERIFY(viewing.splitters().isEmpty());
            // Edit mode turned on later does not reach a table that is already built.
            ResizableTableColumns::setSplittersEnabled(true);
            QVERIFY(viewing.splitters().isEmpty());
            saved = ResizableTableColumns::captureWidths(viewing.root.get());
        }

        // The rebuild in edit mode: the same widget again, seeded from what was stored.
        TableWidget editing(saved);
        const QList<QFrame*> splitters = editing.splitters();
        QCOMPARE(splitters.size(), 2);
        // The splitter between the second column and the star. The earlier columns take 30 + 100,
        // which puts the boundary at 130 and the 8 pixel strip at 126.
        QFrame* beforeStar = splitters.at(1);
        const int boundary = editing.table->horizontalHeader()->sectionViewportPosition(2);
        // Straddles the boundary between the second and the star column.
        QCOMPARE(beforeStar->geometry(),
                 QRect(boundary - 4, 0, 8, editing.table->horizontalHeader()->height()));
        const int starWidth = editing.widths().at(2);

        // Dragging the boundary 40 to the left widens the star column and narrows the pixel one.
        const QPointF start = beforeStar->mapToGlobal(QPointF(4, 4));
        sendMouse(beforeStar, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        sendMouse(beforeStar, QEvent::MouseMove, start - QPointF(40, 0), Qt::NoButton, Qt::LeftButton);
        sendMouse(beforeStar, QEvent::MouseButtonRelease, start - QPointF(40, 0), Qt::LeftButton,
                  Qt::NoButton);

        // The second column goes from 100 to 60 and the star gains those 40, while the first stays
        // at 30.
        QCOMPARE(editing.widths(), QList<int>({30, 60, starWidth + 40}));
        const QStringList texts = editing.captured();
        QCOMPARE(texts.mid(0, 2), QStringList({"30", "60"}));
        QVERIFY2(texts.at(2).endsWith('*'), qPrintable(texts.at(2)));
        // The drag is kept as a larger weight, not as pixels, so the column remains a star. Its
        // weight started at 1.
        QVERIFY2(texts.at(2).chopped(1).toDouble() > 1.0, qPrintable(texts.at(2)));
    }

    // A theme's new sheet mostly changes only colours; the columns are measured again only when a font or
    // a sheet changes how wide the texts draw, and then they are as wide as on a table built that way.
    void aGrowingTableIsMeasuredAgainOnlyWhenItsTextsDrawWider_data() {
        QTest::addColumn<TableChange>("change");
        QTest::addColumn<bool>("wider");
        // Captures a bare pointer, which is fine for the string literals passed below because they
        // live as long as the program.
        const auto sheet = [](const char* extra) {
            return TableChange(
                [extra](GrowingTable& t) { t.root->setStyleSheet(growingTableSheet + QLatin1String(extra)); });
        };
        QTest::newRow("the sheet's colours")
            << sheet(" QTableView { color: #c00000; background: #101820; }"
                     " QHeaderView::section { color: #c00000; background: #203040; }")
            << false;
        QTest::newRow("the sheet's text size") << sheet(" QTableView { font-size: 30px; }") << true;
        // The cells' texts are untouched here; 100 pixels on either side make the headings the
        // widest thing in their columns.
        QTest::newRow("the headings' padding") << sheet(" QHeaderView::section { padding: 0 100px; }") << true;
        QTest::newRow("the table's font") << TableChange([](GrowingTable& t) {
            QFont font = t.table->font();
            font.setPixelSize(30);
            t.table->setFont(font);
        }) << true;
    }

    void aGrowingTableIsMeasuredAgainOnlyWhenItsTextsDrawWider() {
        QFETCH(TableChange, change);
        QFETCH(bool, wider);
        GrowingTable changed;
        const QList<int> before = changed.widths();
        // Building and showing the table may already have measured the later rows, so the count
        // starts again just before the change.
        changed.delegate->laterRows = 0;
        change(changed);
        QCoreApplication::processEvents();

        const GrowingTable builtSo(change);
        QCOMPARE(changed.widths(), builtSo.widths());
        if (wider) {
            QVERIFY2(changed.widths().at(1) > before.at(1), qPrintable(QString::number(before.at(1))));
        } else {
            QCOMPARE(changed.widths(), before);
            // Equal widths alone could also come from measuring again with the same result; the
            // zero shows that no row below the first was asked.
            QCOMPARE(changed.delegate->laterRows, 0);
        }
    }

    // Fitting wrapped rows measures every cell; rows fitted to the widths the first layout is about to
    // replace are measured for nothing.
    void wrappedRowsUnderHeadingsAreFittedOnlyToTheWidthsTheColumnsTake() {
        QWidget root;
        auto* layout = new QVBoxLayout(&root);
        auto* table = new MeasuredTableView;
        auto* model = new QStandardItemModel(4, 2, table);
        model->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Detail")});
        for (int r = 0; r < 4; ++r) {
            model->setItem(r, 0, new QStandardItem(QStringLiteral("Item %1").arg(r)));
            model->setItem(r, 1, new QStandardItem(QStringLiteral("a detail long enough to wrap in its column")));
        }
        table->setModel(model);
        auto* delegate = new WidthNotingDelegate(table);
        table->setItemDelegate(delegate);
        table->setWordWrap(true);
        // Without grid lines a cell is exactly as wide as its section, so the noted widths can be
        // compared with sectionSize directly.
        table->setShowGrid(false);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->verticalHeader()->hide();
        // This mode fits each row to its cells' size hints, and those requests are what the
        // delegate notes.
        table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        layout->addWidget(table);
        root.resize(420, 300);
        ResizableTableColumns::registerTable(&root, table, group, QStringLiteral("80,*"),
                                             ResizableTableColumns::Overflow::GrowToHeadings);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QCoreApplication::processEvents();

        const int detail = table->horizontalHeader()->sectionSize(1);
        QVERIFY(!delegate->widths.isEmpty());
        // As a set, the many requests collapse to their distinct widths. A single fitting at a
        // width from before the layout would add a second value.
        QCOMPARE(QSet<int>(delegate->widths.cbegin(), delegate->widths.cend()), QSet<int>({detail}));
    }

    void aDragStopsAtTheMinimumWidth() {
        ResizableTableColumns::setSplittersEnabled(true);
        TableWidget w;
        QFrame* first = w.splitters().at(0);
        const QPointF start = first->mapToGlobal(QPointF(4, 4));
        sendMouse(first, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        sendMouse(first, QEvent::MouseMove, start + QPointF(500, 0), Qt::NoButton, Qt::LeftButton);
        // The two columns share 30 + 100 = 130 pixels. The second can give up 76 before it reaches
        // 24, so the first stops at 106 although the mouse went 500 to the right.
        QCOMPARE(w.widths().mid(0, 2), QList<int>({106, 24}));
    }
};

NV_TEST_CLASS(ResizableTableColumnsTest)
#include "ResizableTableColumnsTest.moc"
