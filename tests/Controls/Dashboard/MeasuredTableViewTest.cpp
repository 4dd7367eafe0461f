#include "NvTest.h"

#include "Controls/Dashboard/MeasuredTableView.h"

#include <QHeaderView>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <memory>

using namespace nv::ui;

namespace {

/// Counts the headings and cells the style is asked to measure.
class TableMeasureCount : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_HeaderSection || type == CT_ItemViewItem)
            ++measured;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    mutable int measured = 0;
};

/// A table of wrapping rows sized to their contents, built as a dashboard widget's is: in a window not shown
/// yet, its model, a sheet and a font reaching it before it shows.
struct UnshownTable {
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    QTableView* table;
    QStandardItemModel* model;

    UnshownTable(QTableView* view, TableMeasureCount* style)
        : table(view)
        , model(new QStandardItemModel(4, 2, view)) {
        for (QWidget* part : {static_cast<QWidget*>(table), static_cast<QWidget*>(table->horizontalHeader()),
                              static_cast<QWidget*>(table->verticalHeader())})
            part->setStyle(style);
        style->measured = 0;
        auto* layout = new QVBoxLayout(root.get());
        layout->addWidget(table);
        model->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Detail")});
        const QStringList texts{QStringLiteral("Moon"),   QStringLiteral("In the fourth house, with Jupiter"),
                                QStringLiteral("Saturn"), QStringLiteral("Aspects the Moon from the ninth"),
                                QStringLiteral("Rahu"),   QStringLiteral("Alone"),
                                QStringLiteral("Ketu"),   QStringLiteral("In the tenth house, before Mars")};
        for (int i = 0; i < texts.size(); ++i)
            model->setData(model->index(i / 2, i % 2), texts.at(i));
        table->setModel(model);
        table->setWordWrap(true);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        root->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 4px 9px; }"));
        QFont font = table->font();
        font.setPixelSize(15);
        table->setFont(font);
        root->resize(260, 150);
        // What a dashboard does before it shows a new widget: built, placed and shown in one turn.
        QCoreApplication::sendPostedEvents();
    }

    /// Where the table put its headers and viewport, and what its rows and scroll bars took.
    [[nodiscard]] QList<QVariant> placed() const {
        QList<QVariant> laidOut{table->horizontalHeader()->geometry(), table->verticalHeader()->geometry(),
                                table->viewport()->geometry(), table->verticalScrollBar()->maximum(),
                                table->horizontalScrollBar()->maximum()};
        for (int r = 0; r < model->rowCount(); ++r)
            laidOut << table->rowHeight(r);
        return laidOut;
    }

    void show() {
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root.get()));
        QTest::qWait(20);
    }
};

} // namespace

class MeasuredTableViewTest : public QObject {
    Q_OBJECT

private slots:
    // Every font and sheet that reached a table before it showed had it measure its headings and rows, in a
    // state gone by its first paint.
    void aTableMeasuresNothingBeforeItShows() {
        TableMeasureCount count;
        UnshownTable unshown(new MeasuredTableView, &count);
        QCOMPARE(count.measured, 0);
        unshown.show();
        QVERIFY(count.measured > 0);
    }

    // Shown, it is laid out as a plain table built and shown the same way.
    void aShownTableIsLaidOutAsAPlainOne() {
        TableMeasureCount measuringCount;
        UnshownTable measuring(new MeasuredTableView, &measuringCount);
        TableMeasureCount plainCount;
        UnshownTable plain(new QTableView, &plainCount);
        measuring.show();
        plain.show();
        QCOMPARE(measuring.placed(), plain.placed());
        QVERIFY(measuring.table->horizontalHeader()->height() > 0);

        // Hidden and changed after its first show, it lays itself out as tables do.
        measuring.root->hide();
        plain.root->hide();
        for (UnshownTable* t : {&measuring, &plain}) {
            t->model->setData(t->model->index(2, 1),
                              QStringLiteral("Alone, in the twelfth house from the Moon"));
            t->model->insertRow(1);
        }
        measuring.show();
        plain.show();
        QCOMPARE(measuring.placed(), plain.placed());
    }
};

NV_TEST_CLASS(MeasuredTableViewTest)
#include "MeasuredTableViewTest.moc"
