#include "NvTest.h"

#include "Services/Ui/UiThemeManager.h"
#include "Views/Controls/LeftTabBar.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using nv::ui::LeftTabBar;
using nv::ui::LeftTabWidget;
using nv::ui::UiThemeManager;

namespace {

// Counts, per watched widget, the paints and layout requests it receives.
class RelayoutCounter final : public QObject {
public:
    int paints(QObject* widget) const { return m_paints.value(widget); }
    int layoutRequests(QObject* widget) const { return m_layoutRequests.value(widget); }
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    void reset() {
        m_paints.clear();
        m_layoutRequests.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_paints[watched];
        else if (event->type() == QEvent::LayoutRequest)
            ++m_layoutRequests[watched];
        return false;
    }

private:
    QHash<QObject*, int> m_paints;
    QHash<QObject*, int> m_layoutRequests;
};

// Runs what is posted, and what that posts, until nothing is left, as a frame clock would.
void drain() {
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
}

// A window laid out around a tab widget whose first page and header lay out their own children.
struct TabsInWindow {
    TabsInWindow() {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(tabs);
        lines->addWidget(line);
        tabs->addTab(page, QStringLiteral("Main"));
        tabs->addTab(new QLabel(QStringLiteral("Houses")), QStringLiteral("Houses"));
        rows->addWidget(new QPushButton(QStringLiteral("Save")));
        tabs->setHeader(header);
        window.resize(800, 500);
        window.show();
    }
    QWidget window;
    LeftTabWidget* tabs = new LeftTabWidget;
    QWidget* page = new QWidget;
    QVBoxLayout* lines = new QVBoxLayout(page);
    QLabel* line = new QLabel(QStringLiteral("Lagna and its lord"));
    QWidget* header = new QWidget;
    QVBoxLayout* rows = new QVBoxLayout(header);
};

} // namespace

class LeftTabWidgetTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { UiThemeManager::applyTheme(qApp, &UiThemeManager::themes().constFirst(), 1.0); }

    // The strip keeps its tabs' measure only while its text draws as it did: a larger theme text or a
    // style sheet's font gives tabs as tall and wide as a strip made so, in its full height or short of
    // room, in a window the theme restyles or in one with a sheet of its own, which it leaves alone.
    void aStripWhoseTextChangesMeasuresItsTabsAgain_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("windowSheet");
        QTest::newRow("larger theme text") << QStringLiteral("theme") << 0 << QString();
        QTest::newRow("larger theme text, short of room") << QStringLiteral("theme") << 200 << QString();
        QTest::newRow("larger theme text, a window's own sheet")
            << QStringLiteral("theme") << 0 << QStringLiteral("QLabel { margin: 0; }");
        QTest::newRow("a style sheet's font") << QStringLiteral("sheet") << 0 << QString();
    }
    void aStripWhoseTextChangesMeasuresItsTabsAgain() {
        QFETCH(QString, change);
        QFETCH(int, room);
        QFETCH(QString, windowSheet);
        UiThemeManager::applyTheme(qApp, &UiThemeManager::themes().constFirst(), 1.0);
        struct Strip {
            QWidget window;
            LeftTabBar* bar = new LeftTabBar(&window);
        };
        const auto shown = [&](Strip& strip) {
            strip.window.setStyleSheet(windowSheet);
            for (const char* label : {"Main", "Houses", "Divisional charts", "Dasa periods"})
                strip.bar->addTab(QString::fromLatin1(label));
            strip.bar->setRoom(room);
            strip.window.resize(400, 400);
            strip.window.show();
            return QTest::qWaitForWindowExposed(&strip.window);
        };
        const auto changed = [&](LeftTabBar& bar) {
            if (change == QLatin1String("theme"))
                UiThemeManager::applyTheme(qApp, &UiThemeManager::themes().constFirst(), 1.6);
            else
                bar.setStyleSheet(QStringLiteral("QTabBar { font-family: 'DejaVu Serif'; }"));
        };
        Strip strip;
        QVERIFY(shown(strip));
        LeftTabBar& bar = *strip.bar;
        const QSize before = bar.tabRect(0).size();
        const int lastBefore = bar.tabRect(3).width();

        changed(bar);
        QApplication::processEvents();
        Strip made;
        if (change != QLatin1String("theme"))
            changed(*made.bar);
        QVERIFY(shown(made));
        QVERIFY(bar.tabRect(0).size() != before || bar.tabRect(3).width() != lastBefore);
        for (int i = 0; i < bar.count(); ++i)
            QCOMPARE(bar.tabRect(i).size(), made.bar->tabRect(i).size());
        QCOMPARE(bar.sizeHint(), made.bar->sizeHint());
    }

    // A layout pass that changes no size (a theme or a language switch ends every pass so), or only a
    // least size that leaves them room, leaves the strip and the pages where they are, unpainted, and
    // lays the tab widget out no more than once.
    void aPassThatChangesNothingRepaintsNothing_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("header's own layout") << QStringLiteral("header");
        QTest::newRow("page's own layout") << QStringLiteral("page");
        QTest::newRow("strip asks again") << QStringLiteral("strip");
        QTest::newRow("page's least width grows within its room") << QStringLiteral("least");
    }
    void aPassThatChangesNothingRepaintsNothing() {
        QFETCH(QString, where);
        TabsInWindow shown;
        auto* tabs = shown.tabs;
        auto* page = shown.page;
        auto* header = shown.header;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        drain();
        const QRect strip = tabs->leftTabBar()->geometry();
        const QRect pages = page->parentWidget()->geometry();
        const QRect headerPlace = header->geometry();
        const int windowLeast = shown.window.minimumSizeHint().width();

        RelayoutCounter counter;
        counter.watch(tabs);
        counter.watch(tabs->leftTabBar());
        counter.watch(header);
        if (where == QLatin1String("header"))
            header->layout()->invalidate();
        else if (where == QLatin1String("page"))
            shown.lines->invalidate();
        else if (where == QLatin1String("strip"))
            tabs->leftTabBar()->updateGeometry();
        else
            shown.line->setMinimumWidth(page->width() / 2);
        drain();

        QCOMPARE(counter.paints(tabs->leftTabBar()), 0);
        QCOMPARE(counter.paints(tabs), 0);
        QCOMPARE(counter.paints(header), 0);
        QVERIFY2(counter.layoutRequests(tabs) <= 1,
                 qPrintable(QString::number(counter.layoutRequests(tabs))));
        QCOMPARE(tabs->leftTabBar()->geometry(), strip);
        QCOMPARE(page->parentWidget()->geometry(), pages);
        QCOMPARE(header->geometry(), headerPlace);
        // The window around still learns of a least size that moved.
        if (where == QLatin1String("least"))
            QVERIFY(shown.window.minimumSizeHint().width() > windowLeast);
        else
            QCOMPARE(shown.window.minimumSizeHint().width(), windowLeast);
    }

    // A header given to a tab widget not yet shown is measured when it shows, not when it is given: the
    // window's style sheet is adopted at its show, and a header measured (so polished) before it would be
    // polished and measured again. Shown, it stands above the pages, which keep its room, and the tab
    // widget's least width counts it.
    void aHeaderIsMeasuredOnceShown() {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* tabs = new LeftTabWidget;
        column->addWidget(tabs);
        tabs->addTab(new QLabel(QStringLiteral("Lagna and its lord")), QStringLiteral("Main"));
        auto* header = new QWidget;
        auto* rows = new QVBoxLayout(header);
        rows->addWidget(new QPushButton(QStringLiteral("Save the chart with its notes")));
        tabs->setHeader(header);
        QVERIFY(!header->testAttribute(Qt::WA_WState_Polished));

        window.resize(800, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        drain();
        auto* pages = tabs->findChild<QStackedWidget*>();
        QVERIFY(pages);
        QCOMPARE(header->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(header->width(), pages->width());
        QVERIFY(header->height() >= header->minimumSizeHint().height());
        QVERIFY(pages->contentsMargins().top() > header->geometry().bottom());
        QVERIFY(tabs->minimumSizeHint().width() >=
                tabs->leftTabBar()->sizeHint().width() + header->minimumSizeHint().width());
    }

    // What really moves the strip or the pages still lays them out: a wider label widens the strip and
    // the pages give way beside it; a taller header pushes the pages down; a strip that hides itself
    // gives the pages its room.
    void aPassThatChangesASizePlacesAgain() {
        TabsInWindow shown;
        auto* tabs = shown.tabs;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        drain();
        auto* pages = tabs->findChild<QStackedWidget*>();
        QVERIFY(pages);
        const int stripWidth = tabs->leftTabBar()->width();
        const int pagesLeft = pages->x();
        const int pagesTop = pages->contentsMargins().top();

        tabs->setTabText(0, QStringLiteral("Main chart with its divisional charts beside it"));
        drain();
        QVERIFY(tabs->leftTabBar()->width() > stripWidth);
        QVERIFY(pages->x() > pagesLeft);

        shown.rows->addWidget(new QPushButton(QStringLiteral("Print")));
        drain();
        QVERIFY(pages->contentsMargins().top() > pagesTop);
        QVERIFY(shown.header->geometry().bottom() < pages->contentsMargins().top());

        tabs->setTabBarAutoHide(true);
        tabs->removeTab(1);
        drain();
        QVERIFY(!tabs->leftTabBar()->isVisible());
        QVERIFY(pages->x() < pagesLeft);
    }
};

NV_TEST_CLASS(LeftTabWidgetTest)
#include "LeftTabWidgetTest.moc"
