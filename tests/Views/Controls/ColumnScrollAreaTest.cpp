#include "NvTest.h"

#include "Views/Controls/ColumnScrollArea.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

using nv::ui::ColumnScrollArea;

class ColumnScrollAreaTest : public QObject {
    Q_OBJECT
private slots:
    // A window squeezed as far as its layout goes still shows the content's widest text whole beside
    // the scroll bar, and a text that grows later widens it again.
    void isNeverNarrowerThanItsContent() {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        auto* area = new ColumnScrollArea;
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        auto* content = new QWidget;
        auto* lines = new QVBoxLayout(content);
        auto* value = new QLabel(QStringLiteral("Uttara Bhadrapada"));
        lines->addWidget(value);
        area->setWidget(content);
        row->addWidget(area);
        window.resize(1, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto fits = [&] {
            return area->viewport()->width() >= value->fontMetrics().horizontalAdvance(value->text()) &&
                   value->width() >= value->fontMetrics().horizontalAdvance(value->text());
        };
        QTRY_VERIFY(fits());

        value->setText(QStringLiteral("Uttara Bhadrapada, Purva Phalguni and Uttara Ashadha"));
        window.resize(1, 200);
        QTRY_VERIFY(fits());
    }

    // The content's layout asks again after each of its passes; the window around lays out again only
    // when the content's least width moved, or every pass inside would ripple up through the window.
    void asksTheLayoutAroundOnlyWhenItsLeastWidthMoves() {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* area = new ColumnScrollArea;
        auto* content = new QWidget;
        auto* lines = new QVBoxLayout(content);
        auto* value = new QLabel(QStringLiteral("Revati"));
        lines->addWidget(value);
        area->setWidget(content);
        row->addWidget(area);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        QCoreApplication::processEvents();

        struct : QObject {
            int requests = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                requests += event->type() == QEvent::LayoutRequest;
                return false;
            }
        } around;
        window.installEventFilter(&around);
        lines->invalidate();
        QTest::qWait(20);
        QCOMPARE(around.requests, 0);

        value->setText(QStringLiteral("Revati, Ashvini and Bharani"));
        QTRY_VERIFY(around.requests > 0);
        QTRY_VERIFY(area->minimumSizeHint().width() > value->fontMetrics().horizontalAdvance(value->text()));
    }
};

NV_TEST_CLASS(ColumnScrollAreaTest)
#include "ColumnScrollAreaTest.moc"
