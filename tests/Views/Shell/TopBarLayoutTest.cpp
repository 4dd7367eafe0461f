#include "NvTest.h"

#include "Views/Controls/FlowLayout.h"
#include "Views/Shell/BirthSummaryLayout.h"
#include "Views/Shell/TopBarLayout.h"

#include <QVBoxLayout>
#include <QWidget>

using nv::ui::BirthSummaryLayout;
using nv::ui::TopBarLayout;

namespace {

QWidget* box(QWidget* parent, int width, int height) {
    auto* widget = new QWidget(parent);
    widget->setFixedSize(width, height);
    return widget;
}

// A top bar of five 100 by 30 module buttons (516 in one row), a summary whose lines keep 200 of their
// 400 and whose button is 150 by 36, and a More button of 70 by 44; no margins.
struct Bar {
    QWidget widget;
    TopBarLayout* layout = new TopBarLayout(&widget);
    QWidget* selector = new QWidget(&widget);
    QList<QWidget*> modules;
    QWidget* summary = new QWidget(&widget);
    BirthSummaryLayout* summaryLayout = new BirthSummaryLayout(12, 4, summary);
    QWidget* lines = new QWidget(summary);
    QWidget* button = box(summary, 150, 36);
    QWidget* more = box(&widget, 70, 44);

    Bar() {
        layout->setSizeConstraint(QLayout::SetNoConstraint); // the test sizes the bar itself
        auto* flow = new nv::ui::FlowLayout(4, 4, selector);
        for (int i = 0; i < 5; ++i) {
            modules << box(selector, 100, 30);
            flow->addWidget(modules.last());
        }
        lines->setMinimumSize(200, 40);
        lines->setMaximumHeight(40);
        auto* linesLayout = new QVBoxLayout;
        linesLayout->setContentsMargins(0, 0, 0, 0);
        linesLayout->addWidget(lines);
        summaryLayout->setParts(linesLayout, button);
        layout->addWidget(selector);
        layout->addWidget(summary);
        layout->addWidget(more);
    }
};

} // namespace

class TopBarLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Short of room the summary gives way first: its lines keep their readable part and its button goes
    // below them; only when the summary is at its narrowest do the module buttons wrap, and then the
    // summary takes back what the wrapped rows can spare. In other modules the selector has all the room.
    void summaryGivesWayBeforeTheModulesWrap_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("summaryShown");
        QTest::addColumn<int>("summaryWidth");
        QTest::addColumn<bool>("oneRow");
        QTest::addColumn<bool>("buttonBeside");
        QTest::addColumn<int>("height");
        // More and its margin 82, the summary's margins 24; the summary 200 to 362, its button beside
        // from 362; three buttons a row need 308
        QTest::newRow("wide: all of the summary") << 1300 << true << 362 << true << true << 50;
        QTest::newRow("exactly enough for beside")
            << 516 + 24 + 82 + 362 << true << 362 << true << true << 50;
        QTest::newRow("one pixel short: button below")
            << 516 + 24 + 82 + 361 << true << 361 << true << false << 86;
        QTest::newRow("summary at its narrowest")
            << 516 + 24 + 82 + 200 << true << 200 << true << false << 86;
        QTest::newRow("one pixel short: wrapped, the summary whole again")
            << 516 + 24 + 82 + 199 << true << 362 << false << true << 64;
        QTest::newRow("wrapped, the summary takes what the rows spare")
            << 308 + 24 + 82 + 300 << true << 300 << false << false << 86;
        QTest::newRow("other module: no summary") << 516 + 82 << false << 0 << true << true << 50;
    }
    void summaryGivesWayBeforeTheModulesWrap() {
        QFETCH(int, width);
        QFETCH(bool, summaryShown);
        QFETCH(int, summaryWidth);
        QFETCH(bool, oneRow);
        QFETCH(bool, buttonBeside);
        QFETCH(int, height);
        Bar bar;
        bar.summary->setVisible(summaryShown);
        QCOMPARE(bar.layout->heightForWidth(width), height);
        bar.widget.resize(width, height);
        bar.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar.widget));
        QCOMPARE(bar.widget.size(), QSize(width, height));

        const QWidget* first = bar.modules.first();
        const bool sameRow = std::all_of(bar.modules.begin(), bar.modules.end(),
                                         [first](const QWidget* m) { return m->y() == first->y(); });
        QCOMPARE(sameRow, oneRow);
        QCOMPARE(bar.more->geometry(), QRect(width - 70, 0, 70, 44));
        if (!summaryShown)
            return;
        QCOMPARE(bar.summary->width(), summaryWidth);
        QCOMPARE(bar.summaryLayout->buttonBeside(bar.summary->width()), buttonBeside);
        QCOMPARE(bar.summary->geometry().right() + 1 + 12 + 12, bar.more->x());
        QVERIFY(bar.summary->geometry().bottom() < height - 6 + 1);
        QVERIFY(bar.selector->geometry().right() + 12 < bar.summary->x());
        QVERIFY(bar.lines->width() >= 200);
        const QRect button = bar.button->geometry();
        QVERIFY(!button.intersects(bar.lines->geometry()));
        QVERIFY(bar.summary->rect().contains(button));
        QCOMPARE(button.top() >= bar.lines->geometry().bottom(), !buttonBeside);
    }
};

NV_TEST_CLASS(TopBarLayoutTest)
#include "TopBarLayoutTest.moc"
