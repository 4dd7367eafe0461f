/*
 * Paints the marriage summary onto a recording paint device and checks the texts and row frames by
 * their page coordinates, then exports a real PDF and inspects it with pdfinfo and pdftotext.
 * Workspace installs a fake calculation service, lets the view model send its request, and answers
 * it with an encoded result. Its draw step runs the report through a QPainter whose engine stores
 * what it is given. The service must be installed before the view model exists, and calls still
 * waiting are ended before the view model goes away.
 */
#include "../../ViewModels/Marriage/MarriageFixture.h"

#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "Views/Marriage/MarriagePrintDocument.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

using namespace nv;
using namespace nv::test;
using namespace nv::ui;

namespace {

// What the page asked to draw, in page units: every text with its baseline start, every rectangle.
struct Drawn {
    struct Text {
        QPointF at;
        QString text;
        // The x where the text stops; the next run is compared with it to decide whether it
        // continues this text.
        double end = 0;
    };
    QList<Text> texts;
    QList<QRectF> rects;
};

class RecordingEngine : public QPaintEngine {
public:
    Drawn drawn;

    // Claiming all features tells QPainter that the engine deals with transforms and the rest
    // itself, so coordinates arrive as the page code gave them.
    RecordingEngine()
        : QPaintEngine(AllFeatures) {}
    // A false here would leave the painter inactive, and nothing would be recorded.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return User; }
    void drawRects(const QRectF* r, int count) override {
        for (int i = 0; i < count; ++i)
            drawn.rects << r[i];
    }
    // Qt hands over one run per font; a run that starts where the last one ended continues its text.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        if (!drawn.texts.isEmpty()) {
            Drawn::Text& last = drawn.texts.last();
            // Both the baseline and the x must match. After a run at x 32 with width 10, a run at
            // 42 is joined to it, while one at 50 starts a new text. Only the latest text is
            // compared, so the runs have to arrive in reading order.
            if (qFuzzyCompare(last.at.y(), p.y()) && qAbs(last.end - p.x()) < 0.01) {
                last.text += item.text();
                last.end = p.x() + item.width();
                return;
            }
        }
        drawn.texts << Drawn::Text{p, item.text(), p.x() + item.width()};
    }
    // Keeps the bounds of the path, so that a frame drawn as a path is found in the same list as a
    // plain rectangle.
    void drawPath(const QPainterPath& path) override { drawn.rects << path.boundingRect(); }
    // Polygons leave no record and so cannot be taken for row frames.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
};

class RecordingPage : public QPaintDevice {
public:
    // Mutable because paintEngine() is const but must hand out a pointer through which the engine
    // can be changed.
    mutable RecordingEngine engine;
    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    // Describes an A4 page of 595 by 842 at 72 dpi, which makes one device unit equal to one
    // point, the unit the expected positions use.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return 595;
        case PdmHeight: return 842;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 72;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // Answered explicitly, because the default branch would report a ratio of 0.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }
};

// The three counts are fixed, so the lines of the summary differ by percentage and value alone.
KutaSummaryScoreDto score(double percentage, int value = 0) {
    KutaSummaryScoreDto s;
    s.percentage = percentage;
    s.value = value;
    s.good = 12;
    s.neutral = 3;
    s.bad = 5;
    return s;
}

// The number goes into each text, so a row can be recognised on the page: item 0 is "Kuta 0", and
// the last of 38 is "Kuta 37".
KutaMatchItemDto item(int n, bool primary = true) {
    KutaMatchItemDto i;
    i.displayName = QStringLiteral("Kuta %1").arg(n);
    i.isPrimaryRow = primary;
    i.girlDisplay = QStringLiteral("g%1").arg(n);
    i.boyDisplay = QStringLiteral("b%1").arg(n);
    i.resultText = QStringLiteral("Good");
    return i;
}

// The workspace with an applied answer of `count` kuta rows.
struct Workspace {
    // Declared before the view model because members are built in this order; the view model's
    // first request must already find the fake service.
    std::shared_ptr<FakeCalcService> service = installFakeGateway();
    MarriageWorkspaceViewModel vm;

    // Starts from the fixture's full answer and removes or replaces parts of it. Without kuta the
    // row count has no effect.
    explicit Workspace(int count = 38, bool withKuja = true, bool withKuta = true) {
        MarriageCalculationResult result = matchAnswer();
        if (!withKuta) {
            result.kuta.reset();
        } else {
            QList<std::optional<KutaMatchItemDto>> items;
            for (int i = 0; i < count; ++i)
                items << item(i);
            result.kuta->orderedItems = items;
            KutaSummaryReportDto summary;
            summary.sl20 = score(72.5);
            summary.in20 = score(100);
            summary.sl10 = score(0);
            summary.in10 = score(50);
            // Value and percentage agree on a total of 36: 27/36 is 75 percent and 19/36 is 52.8
            // percent.
            summary.sl8 = score(75, 27);
            summary.in8 = score(52.8, 19);
            result.kuta->summary = summary;
        }
        if (!withKuja)
            result.kujaDosha.reset();
        // Answers the latest match request, which the view model made while it was constructed.
        // The result is encoded first, so it arrives in the form a service reply has.
        answer(matchCalls(*service).last(), CalcWire::encode(result));
    }
    // The body of a destructor runs before the members are destroyed, so the calls end while the
    // view model is still alive.
    ~Workspace() { endWaitingCalls(*service); }

    // The width goes to the report alone; the device keeps reporting 595. A wider layout therefore
    // comes from the argument.
    Drawn draw(double width = 595) {
        RecordingPage page;
        QPainter painter(&page);
        MarriagePrintDocument::drawMarriageReport(painter, vm, width, 842);
        // Ended by hand, so that the painter has let go of the device before the record is copied
        // out and the page destroyed.
        painter.end();
        return page.engine.drawn;
    }
};

// Waits up to 30 seconds and returns standard output only. If the program cannot be started the
// text is empty, and the caller's contains() checks fail.
QString tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The row frames: rectangles 16.5 high.
QList<QRectF> rows(const Drawn& engine) {
    QList<QRectF> found;
    for (const QRectF& r : engine.rects)
        if (qFuzzyCompare(r.height(), 16.5))
            found << r;
    return found;
}

// Returns the whole text of the first match in drawing order, or an empty string when there is
// none.
QString textStartingWith(const Drawn& engine, const QString& start) {
    for (const auto& t : engine.texts)
        if (t.text.startsWith(start))
            return t.text;
    return {};
}

} // namespace

/// The one-page marriage summary: its layout in page units and its PDF.
class MarriageSummaryPageTest : public QObject {
    Q_OBJECT

private slots:
    void rowsFillTwoColumnsLeftFirst_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<double>("lastTop");
        // Rows start at 182 and are 16.5 high, so the 19th has its top at 182 + 18 × 16.5 = 479. A
        // 20th row, as in the next case, moves that to 495.5.
        QTest::newRow("38 items: 19 and 19") << 38 << 19 << 19 << 479.0;
        QTest::newRow("39 items: the left column takes the extra row") << 39 << 20 << 19 << 495.5;
        QTest::newRow("no items, no rows") << 0 << 0 << 0 << 0.0;
    }
    void rowsFillTwoColumnsLeftFirst() {
        QFETCH(int, count);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(double, lastTop);
        Workspace w(count);
        const QList<QRectF> frames = rows(w.draw());
        int inLeft = 0;
        int inRight = 0;
        // Stays 0 when no row is drawn, which is the value the empty case expects.
        double last = 0;
        for (const QRectF& r : frames) {
            // Two margins of 32 and a gap of 12 leave 595 - 76 = 519, or 259.5 for each column.
            // The right one starts at 32 + 259.5 + 12 = 303.5.
            QCOMPARE(r.width(), 259.5);
            inLeft += qFuzzyCompare(r.left(), 32.0);
            inRight += qFuzzyCompare(r.left(), 303.5);
            last = std::max(last, r.top());
        }
        QCOMPARE(inLeft, left);
        QCOMPARE(inRight, right);
        QCOMPARE(last, lastTop);
    }

    void totalsAndRowTextsReadAsWritten() {
        Workspace w(38);
        const Drawn page = w.draw();
        QCOMPARE(textStartingWith(page, QStringLiteral("Visi Porondam")),
                 QStringLiteral("Visi Porondam (20) — LK: Good 12, Neutral 3, Bad 5 (72.5%)   |   "
                                "IN: Good 12, Neutral 3, Bad 5 (100.0%)"));
        // A score of zero is still printed as a number with one decimal.
        QVERIFY(textStartingWith(page, QStringLiteral("Dasa Porondam")).contains(QStringLiteral("(0.0%)")));
        QCOMPARE(textStartingWith(page, QStringLiteral("Ashtakuta")),
                 QStringLiteral("Ashtakuta (36 Gunas) — LK: 27 / 36 (75.0%)   |   IN: 19 / 36 (52.8%)"));
        QVERIFY(textStartingWith(page, QStringLiteral("Kuja Dosha: ")) != QStringLiteral("Kuja Dosha: -"));
        // Searching by prefix but comparing the full text shows that nothing follows the name.
        QCOMPARE(textStartingWith(page, QStringLiteral("● Kuta 0")), QStringLiteral("● Kuta 0"));
    }

    void resultsCarryTheirAshtakutaValue_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<QString>("expected");
        // The bracket depends on the item having a maximum; with 0 and 0 the verdict stands alone.
        QTest::newRow("3 of 7") << 3 << 7 << QStringLiteral("Good [3/7]");
        QTest::newRow("no ashtakuta value") << 0 << 0 << QStringLiteral("Good");
    }
    void resultsCarryTheirAshtakutaValue() {
        QFETCH(int, value);
        QFETCH(int, maxValue);
        QFETCH(QString, expected);
        auto service = installFakeGateway();
        MarriageWorkspaceViewModel vm;
        MarriageCalculationResult result = matchAnswer();
        KutaMatchItemDto one = item(1);
        one.value = value;
        one.maxAshtakutaValue = maxValue;
        KutaMatchItemDto variant = item(2, false);
        result.kuta->orderedItems = QList<std::optional<KutaMatchItemDto>>{one, variant};
        answer(matchCalls(*service).last(), CalcWire::encode(result));
        RecordingPage page;
        QPainter painter(&page);
        MarriagePrintDocument::drawMarriageReport(painter, vm, 595, 842);
        painter.end();
        const auto& texts = page.engine.drawn.texts;
        // The totals also contain "Good", but their lines begin with other words, so the first
        // text that starts with it is the verdict of the first row.
        const auto result_ = std::find_if(texts.begin(), texts.end(),
                                          [](const Drawn::Text& t) { return t.text.startsWith(u"Good"); });
        QVERIFY(result_ != texts.end());
        QCOMPARE(result_->text, expected);
        // Right-aligned: it ends 4 before the column's right edge, so it starts left of that.
        QVERIFY(result_->at.x() < 32 + 259.5 - 4);
        QCOMPARE(textStartingWith(page.engine.drawn, QStringLiteral("  ○ ")), QStringLiteral("  ○ Kuta 2"));
        endWaitingCalls(*service);
    }

    void withoutKujaTheFourthLineShowsADash() {
        Workspace w(2, false);
        // The bar is part of the expected prefix, so the rest of the line must still follow the
        // dash.
        QVERIFY(textStartingWith(w.draw(), QStringLiteral("Kuja Dosha: ")).startsWith(QStringLiteral("Kuja Dosha: -   |")));
    }

    void anotherWidthMovesTheRightColumnOnly() {
        Workspace w(2);
        const QList<QRectF> frames = rows(w.draw(695));
        QCOMPARE(frames.size(), 2);
        // The columns share the extra 100 units: (695 - 76) / 2 = 309.5 each, which puts the right
        // one at 353.5. Two items give one row per column, so frame 1 is the right one, level with
        // the left at 182.
        QCOMPARE(frames.at(1).left(), 32 + 309.5 + 12);
        QCOMPARE(frames.at(1).top(), 182.0);
    }

    void thePdfIsOneA4PageWithTheTexts() {
        Workspace w(38);
        const QString path = scratchFolder() + QStringLiteral("/summary.pdf");
        MarriagePrintDocument::exportToPdf(path, w.vm);
        const QString info = tool(QStringLiteral("pdfinfo"), {path});
        // The line end after the 1 keeps a count such as 10 from matching.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("595 x 842 pts")), qPrintable(info));
        const QString text = tool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Porondam / Kuta Summary (Sri Lanka LK vs India IN)")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Ashtakuta (36 Gunas) — LK:")));
        // The last of the 38 rows; finding it shows that the list was not cut short at the bottom
        // of the page.
        QVERIFY(text.contains(QStringLiteral("Kuta 37")));
    }

    // Opening a file for writing would empty it, so the export has to notice the absent result
    // before it touches the path.
    void withoutAKutaResultAnExistingFileKeepsItsBytes() {
        Workspace w(0, true, false);
        QVERIFY(!w.vm.kutaResult());
        const QString path = scratchFolder() + QStringLiteral("/kept.pdf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old bytes");
        file.close();
        MarriagePrintDocument::exportToPdf(path, w.vm);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old bytes"));
        QVERIFY(w.draw().texts.isEmpty());
    }
};

NV_TEST_CLASS(MarriageSummaryPageTest)
#include "MarriageSummaryPageTest.moc"
