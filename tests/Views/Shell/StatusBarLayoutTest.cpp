#include "NvTest.h"

#include "Views/Controls/ElidedLabel.h"
#include "Views/Shell/StatusBarLayout.h"

#include <QFontMetrics>
#include <QWidget>

using nv::ui::ElidedLabel;
using nv::ui::StatusBarLayout;

namespace {

// A part of the bar with the given minimum width (the message keeps its text whole) and height.
QWidget* part(QWidget* parent, int minimumWidth, int height) {
    auto* widget = new QWidget(parent);
    widget->setMinimumWidth(minimumWidth);
    widget->setFixedHeight(height);
    return widget;
}

} // namespace

class StatusBarLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // The message keeps its minimum beside the controls when it can; otherwise it takes the first line
    // whole and the summary shares the second with the controls. The bar grows by the message's line
    // only, and nothing overlaps or leaves the bar.
    void placesTheMessageBesideOrAboveTheControls_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<int>("height");
        // message minimum 300, controls 400, spacing 16, margins 10: one line from 736 on
        QTest::newRow("wide") << 1200 << true << 48;
        QTest::newRow("exactly enough") << 736 << true << 48;
        QTest::newRow("one pixel short") << 735 << false << 68;
        QTest::newRow("narrow") << 500 << false << 68;
    }
    void placesTheMessageBesideOrAboveTheControls() {
        QFETCH(int, width);
        QFETCH(bool, beside);
        QFETCH(int, height);
        QWidget bar;
        auto* layout = new StatusBarLayout(16, &bar);
        layout->setContentsMargins(10, 4, 10, 4);
        QWidget* message = part(&bar, 300, 20);
        QWidget* summary = part(&bar, 0, 20);
        QWidget* controls = part(&bar, 400, 40);
        controls->setFixedWidth(400);
        layout->addWidget(message);
        layout->addWidget(summary);
        layout->addWidget(controls);

        QCOMPARE(layout->messageBesideControls(width), beside);
        QCOMPARE(layout->heightForWidth(width), height);
        layout->setGeometry(QRect(0, 0, width, height));
        const QRect inner(10, 4, width - 20, height - 8);
        for (QWidget* w : {message, summary, controls})
            QVERIFY(inner.contains(w->geometry()));
        QVERIFY(!message->geometry().intersects(controls->geometry()));
        QVERIFY(!summary->geometry().intersects(controls->geometry()));
        QVERIFY(!message->geometry().intersects(summary->geometry()));
        QCOMPARE(controls->geometry().right(), inner.right());
        QVERIFY(message->width() >= 300);
        if (!beside)
            QCOMPARE(message->width(), inner.width());
    }

    // A tab line ends in its date: where its first part would fit beside the controls but not the whole
    // line, the line takes a row of its own, and where that row is too short it breaks onto a second
    // one; the bar grows and the date is never cut.
    void aLongMessageReadsWholeOnItsOwnLines_data() {
        QTest::addColumn<int>("lines");
        QTest::newRow("whole on its own line") << 1;
        QTest::newRow("broken onto two lines") << 2;
    }
    void aLongMessageReadsWholeOnItsOwnLines() {
        QFETCH(int, lines);
        QWidget bar;
        auto* layout = new StatusBarLayout(16, &bar);
        layout->setContentsMargins(10, 4, 10, 4);
        const QString line =
            QStringLiteral("Main: Wickramasinghe Arachchige Don Anuradha Kumari · 24 January 1990 04:00:00");
        auto* message = new ElidedLabel(line, &bar);
        message->setMinimumText(line.left(20));
        message->setWrapsBeforeEliding(true);
        QWidget* summary = part(&bar, 0, 20);
        QWidget* controls = part(&bar, 200, 40);
        controls->setFixedWidth(200);
        layout->addWidget(message);
        layout->addWidget(summary);
        layout->addWidget(controls);

        const int whole = message->sizeHint().width();
        // Beside the controls its start would fit, the whole line not; a row of its own holds it whole,
        // or, narrower, in two lines.
        const int width = lines == 1 ? whole + 20 + 200 : whole * 2 / 3 + 20;
        if (lines == 1)
            QVERIFY(message->minimumSizeHint().width() + 16 + 200 <= width - 20);
        QVERIFY(!layout->messageBesideControls(width));
        const int height = layout->heightForWidth(width);
        bar.resize(width, height);
        layout->setGeometry(QRect(0, 0, width, height));
        QVERIFY2(!message->isElided(), qPrintable(QStringLiteral("cut at %1 px").arg(message->width())));
        QVERIFY(message->height() >= lines * message->fontMetrics().height());
        QVERIFY(!message->geometry().intersects(controls->geometry()));
        QVERIFY(!message->geometry().intersects(summary->geometry()));
        QVERIFY(QRect(10, 4, width - 20, height - 8).contains(controls->geometry()));
    }
};

NV_TEST_CLASS(StatusBarLayoutTest)
#include "StatusBarLayoutTest.moc"
