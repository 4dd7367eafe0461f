#include "NvTest.h"

#include "Controls/Dashboard/ResizableTableColumns.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtMath>

using nv::ui::StyleClasses;
using nv::ui::WidgetFrame;

namespace {

/// Rows that count how often a heading's size is asked for: only a header measuring it asks.
class HeadingMeasureCount : public QStandardItemModel {
public:
    HeadingMeasureCount()
        : QStandardItemModel(3, 2) {
        setHorizontalHeaderLabels({QStringLiteral("Planet"), QStringLiteral("Sign")});
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::SizeHintRole)
            ++asks;
        return QStandardItemModel::headerData(section, orientation, role);
    }
    mutable int asks = 0;
};

} // namespace

class WidgetFrameTest : public QObject {
    Q_OBJECT
private slots:
    // A table widget: head band on top, then the table in the stretching row, its columns kept by the
    // dashboard under the widget's group.
    void tableWidgetsStackHeadBandAndTable() {
        WidgetFrame frame;
        QVERIFY(StyleClasses::has(&frame, QStringLiteral("mainPanel")));
        QStandardItemModel rows(3, 3);
        QTableView* table = frame.addTable(&rows, QStringLiteral("rows"), QStringLiteral("0.8*,0.8*,*"));
        const WidgetFrame::HeadBand head = frame.addHeadBand(QStringLiteral("NvString.Main.ChartSection"));
        QCOMPARE(frame.column()->itemAt(0)->widget(), head.band);
        QCOMPARE(frame.column()->itemAt(1)->widget(), table);
        QCOMPARE(frame.column()->stretch(1), 1);
        QVERIFY(StyleClasses::has(head.band, QStringLiteral("panelHead")));
        QVERIFY(StyleClasses::has(head.label, QStringLiteral("panelHeadLabel")));
        QCOMPARE(head.label->text(), QStringLiteral("Chart"));
        QVERIFY(StyleClasses::has(table, QStringLiteral("denseText")));
        QVERIFY(StyleClasses::has(table->horizontalHeader(), QStringLiteral("tableHeader")));

        const auto widths = nv::ui::ResizableTableColumns::captureWidths(&frame);
        QVERIFY(widths && widths->find(QStringLiteral("rows")));
        QCOMPARE(widths->find(QStringLiteral("rows"))->size(), 3);
    }

    // A widget is built before it is placed: its table's headings are measured once it shows in its
    // place, in the font the window's sheet gives them, not before in the default one, nor when it is
    // moved into the window; the header shows as a plain table's.
    void headingsAreMeasuredOncePlaced() {
        HeadingMeasureCount rows;
        auto* frame = new WidgetFrame;
        QTableView* table = frame->addTable(&rows, QStringLiteral("rows"), QStringLiteral("0.8*,*"));
        QCOMPARE(rows.asks, 0);

        QWidget window;
        window.setStyleSheet(QStringLiteral("QHeaderView::section { font-size: 21px; padding: 3px; }"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(frame);
        QCOMPARE(rows.asks, 0);
        auto* plain = new QTableView;
        plain->setFrameShape(QFrame::NoFrame);
        HeadingMeasureCount plainRows;
        plain->setModel(&plainRows);
        layout->addWidget(plain);
        window.resize(300, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(rows.asks > 0);
        QVERIFY(table->horizontalHeader()->isVisible());
        QVERIFY(!table->verticalHeader()->isVisible());
        QCOMPARE(table->horizontalHeader()->height(), plain->horizontalHeader()->height());
        QCOMPARE(table->viewport()->geometry().top(), plain->viewport()->geometry().top());
    }

    // A table added to a frame already on screen shows its header at once: the frame shows no more.
    void aTableAddedToAShownFrameShowsItsHeader() {
        WidgetFrame frame;
        frame.resize(300, 200);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QStandardItemModel rows(3, 2);
        QTableView* table = frame.addTable(&rows, QStringLiteral("rows"), QStringLiteral("*,*"));
        table->show();
        QVERIFY(table->horizontalHeader()->isVisible());
    }

    // A head too long for a narrow widget reads whole on more lines, its band taller; the table gives
    // up the height.
    void longHeadTakesMoreLines_data() {
        QTest::addColumn<QString>("head");
        QTest::newRow("English") << QStringLiteral("Vimsottari Maha Dasa Balance at Birth");
        QTest::newRow("Sinhala") << QStringLiteral("විංශෝත්තරී මහා දශා ශේෂය උපතේදී");
    }
    void longHeadTakesMoreLines() {
        QFETCH(QString, head);
        WidgetFrame frame;
        QStandardItemModel rows(3, 2);
        frame.addTable(&rows, QStringLiteral("rows"), QStringLiteral("*,*"));
        const WidgetFrame::HeadBand band = frame.addHeadBand();
        band.label->setText(head);
        frame.resize(150, 300);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTRY_VERIFY(band.label->height() >= 2 * band.label->fontMetrics().height());
        QVERIFY(!band.label->isElided());

        frame.resize(900, 300);
        QTRY_VERIFY(band.label->height() < 2 * band.label->fontMetrics().height());
        QVERIFY(!band.label->isElided());

        // Squeezed as far as a layout goes, the frame still holds the head's longest word whole.
        frame.resize(1, 300);
        QTRY_VERIFY(frame.width() < 150);
        QTRY_VERIFY(band.label->height() >= 3 * band.label->fontMetrics().height());
        QVERIFY2(!band.label->isElided(), qPrintable(QString::number(band.label->width())));
    }

    // A head whose letters fit its band reads on one line, though the spacing the sheet puts after every
    // letter, the last too, makes the text a little wider than the band; a pixel narrower, it wraps.
    void spacedHeadThatFitsTakesOneLine_data() {
        QTest::addColumn<int>("spare");
        QTest::addColumn<int>("lines");
        QTest::newRow("its letters fit") << 0 << 1;
        QTest::newRow("a pixel short") << -1 << 2;
    }
    void spacedHeadThatFitsTakesOneLine() {
        QFETCH(int, spare);
        QFETCH(int, lines);
        // Built before it is placed and given its title after, as the dasa widget is.
        auto* frame = new WidgetFrame;
        QStandardItemModel rows(3, 2);
        frame->addTable(&rows, QStringLiteral("rows"), QStringLiteral("*,*"));
        const WidgetFrame::HeadBand head = frame->addHeadBand();
        QWidget window;
        window.setStyleSheet(QStringLiteral("QLabel[nvClass~=\"panelHeadLabel\"] { font-size: 17px; "
                                            "font-weight: 600; letter-spacing: 1.2px; }"));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(frame);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString title = QStringLiteral("Vimsottari Maha Dasa");
        head.label->setText(title);

        const QFont font = head.label->font();
        QVERIFY(font.letterSpacing() > 1);
        const qreal letters = QFontMetricsF(font).horizontalAdvance(title) - font.letterSpacing();
        const int width = qCeil(letters) + spare;
        QTRY_VERIFY(head.label->width() > 0);
        window.resize(window.width() - head.label->width() + width, 300);
        QTRY_COMPARE(head.label->width(), width);
        const int oneLine = head.label->sizeHint().height();
        if (lines == 1)
            QTRY_COMPARE(head.label->height(), oneLine);
        else
            QTRY_VERIFY(head.label->height() >= 2 * oneLine);
        QCOMPARE(head.label->minimumSizeHint().height(), head.label->height());
        QVERIFY(!head.label->isElided());

        // Drawn as measured: on one line the last word ends at the band's end, on two it starts the second.
        const QImage drawn =
            window.grab(QRect(head.label->mapTo(&window, QPoint()), head.label->size())).toImage();
        int right = -1;
        int bottom = -1;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixel(x, y) != drawn.pixel(0, 0)) {
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        QCOMPARE(bottom >= oneLine, lines == 2);
        QCOMPARE(right > width - QFontMetrics(font).horizontalAdvance(QStringLiteral("a")), lines == 1);
    }

    void widgetMenuEndsWithTheCopyEntry() {
        WidgetFrame frame;
        int copies = 0;
        nv::ui::Command copy([&](const QVariant&) { ++copies; });
        QMenu* menu = frame.widgetMenu();
        QCOMPARE(menu->parent(), &frame);
        menu->addAction(QStringLiteral("Mode"));
        frame.addCopyEntry(&copy);
        const QList<QAction*> entries = menu->actions();
        QCOMPARE(entries.size(), 3);
        QVERIFY(entries[1]->isSeparator());
        QCOMPARE(entries[2]->text(), QStringLiteral("Copy to Clipboard"));
        entries[2]->trigger();
        QCOMPARE(copies, 1);
    }
};

NV_TEST_CLASS(WidgetFrameTest)
#include "WidgetFrameTest.moc"
