/*
 * Checks the aspect matrix view by the labels it builds. Each test binds a view to its own view
 * model, feeds rows of cells through update() and finds the resulting labels by the kind stored in
 * their "nvCell" property: corner, heading, rowHeading, plain or tinted. The tests then compare
 * texts, painted colours, tooltips, widths and positions, among them rows of unequal length and a
 * matrix too large for the window. Theme and text size are shared by the process, so each test
 * starts from the light theme at normal size.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AspectsViewModel.h"
#include "Views/Horoscope/AspectsView.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>

using namespace nv;
using namespace nv::ui;

namespace {

// No colour and an empty colour are different inputs: std::nullopt gives a plain cell, while any
// QString, even a null one, gives a tinted cell. The detail is optional in the same way and
// becomes the tooltip.
AspectMatrixCell cellOf(const char* text, std::optional<QString> color, std::optional<QString> detail = {}) {
    return AspectMatrixCell{QString::fromUtf8(text), std::move(detail), std::move(color)};
}

AspectMatrixRow rowOf(const char* planet, QList<AspectMatrixCell> cells) {
    return AspectMatrixRow{QString::fromUtf8(planet), std::move(cells)};
}

// Tests that index the result count on the labels having been made row by row, left to right. An
// unknown kind gives an empty list, not a failure.
QList<QLabel*> labelsOf(const AspectsView& view, const char* kind) {
    QList<QLabel*> found;
    for (QLabel* label : view.body()->findChildren<QLabel*>())
        if (label->property("nvCell").toString() == QLatin1String(kind))
            found << label;
    return found;
}

// Reads the tooltip the way the screen shows it. Escaped markup comes back as visible characters,
// whereas real tags would vanish from the text.
QString toolTipText(const QWidget* widget) {
    QTextDocument document;
    document.setHtml(widget->toolTip());
    return document.toPlainText();
}

// The colour a label paints away from its text.
QColor background(QLabel* label) {
    // Grabbing paints the label with the current theme, so the tests compare what appears on
    // screen and not a stored property.
    return label->grab().toImage().pixelColor(4, 4);
}

// The view is declared after its model and so is destroyed before it. The default size holds the
// small matrices; the scrolling test asks for less.
struct AspectsShown {
    explicit AspectsShown(QSize size = {900, 600}) {
        view.setViewModel(&vm);
        view.resize(size);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    AspectsViewModel vm;
    AspectsView view;
};

} // namespace

class AspectsViewTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
    }

    void emptyListsShowTheBandAndTheCornerCellOnly() {
        AspectsShown s;
        QList<QLabel*> corner = labelsOf(s.view, "corner");
        QCOMPARE(corner.size(), 1);
        QCOMPARE(corner.first()->text(), QStringLiteral("Planet"));
        // Without rows there is nothing to head, so only the corner label may be found.
        for (const char* kind : {"heading", "rowHeading", "plain", "tinted"})
            QVERIFY2(labelsOf(s.view, kind).isEmpty(), kind);
        QStringList band;
        for (QLabel* label :
             s.view.findChild<QWidget*>(QStringLiteral("HeaderBand"))->findChildren<QLabel*>())
            band << label->text();
        // The header once: the tab already names the view.
        QCOMPARE(band, (QStringList{"Planetary Aspects", "Applying", "Separating"}));
    }

    void anyColourTintsOnlyNoneLeavesPlainInEveryTheme_data() {
        QTest::addColumn<QString>("theme");
        for (const char* theme : {"nv-light", "nv-parchment", "nv-contrast", "nv-dark"})
            QTest::newRow(theme) << QString::fromLatin1(theme);
    }
    void anyColourTintsOnlyNoneLeavesPlainInEveryTheme() {
        QFETCH(QString, theme);
        // The theme is applied before the view is made, replacing the light one from init().
        UiThemeManager::apply(qApp, theme, 1.0);
        AspectsShown s;
        // The first cell has a null string as its colour, the second has none, the third has a
        // named one. That makes two tinted cells and one plain cell.
        s.vm.update(QList<AspectMatrixRow>{rowOf(
            "Su", {cellOf("", QString()), cellOf("Tr", std::nullopt), cellOf("Sq", QStringLiteral("red"))})});
        const QList<QLabel*> tinted = labelsOf(s.view, "tinted");
        const QList<QLabel*> plain = labelsOf(s.view, "plain");
        QCOMPARE(tinted.size(), 2);
        QCOMPARE(plain.size(), 1);
        QCOMPARE(plain.first()->text(), QStringLiteral("Tr"));
        QVERIFY(background(tinted.first()) != background(plain.first()));
        // The colour only decides whether a cell is tinted, not how: the null string and "red"
        // paint the same background.
        QCOMPARE(background(tinted.first()), background(tinted.last()));
        // The text colour stays the same on both.
        QCOMPARE(tinted.last()->palette().color(QPalette::WindowText),
                 plain.first()->palette().color(QPalette::WindowText));
    }

    void toolTipsShowTheDetailAsPlainText() {
        AspectsShown s;
        // Three kinds of detail: one with markup, none, and an empty one. The last two must both
        // leave the cell without a tooltip, and the markup must show as typed in the cell as well
        // as in the tooltip.
        s.vm.update(QList<AspectMatrixRow>{
            rowOf("Su", {cellOf("<i>Co</i>", std::nullopt, QStringLiteral("<b>x</b>")),
                         cellOf("Tr", std::nullopt), cellOf("Op", std::nullopt, QString())})});
        const QList<QLabel*> cells = labelsOf(s.view, "plain");
        QCOMPARE(cells.size(), 3);
        QCOMPARE(cells.at(0)->text(), QStringLiteral("<i>Co</i>"));
        QCOMPARE(cells.at(0)->textFormat(), Qt::PlainText);
        QCOMPARE(toolTipText(cells.at(0)), QStringLiteral("<b>x</b>"));
        QVERIFY(cells.at(1)->toolTip().isEmpty());
        QVERIFY(cells.at(2)->toolTip().isEmpty());
    }

    void rowsEndEarlyOrRunPastTheHeadings() {
        AspectsShown s;
        // Two rows give two headings, since the headings follow the rows and not the longest line.
        // The first row ends one cell early and the second runs one cell past the headings. The
        // plain labels come in the order a, b, c, d.
        s.vm.update(QList<AspectMatrixRow>{
            rowOf("Su", {cellOf("a", std::nullopt)}),
            rowOf("Mo", {cellOf("b", std::nullopt), cellOf("c", std::nullopt), cellOf("d", std::nullopt)})});
        const QList<QLabel*> headings = labelsOf(s.view, "heading");
        QCOMPARE(headings.size(), 2);
        const QList<QLabel*> cells = labelsOf(s.view, "plain");
        QCOMPARE(cells.size(), 4);
        const auto x = [&s](QWidget* w) { return w->mapTo(&s.view, QPoint()).x(); };
        // Cell a stands under the first heading and c, the second cell of the second row, under
        // the second.
        QCOMPARE(x(cells.at(0)), x(headings.at(0)));
        QCOMPARE(x(cells.at(2)), x(headings.at(1)));
        // Cell d has no heading above it, yet it keeps the usual size and stands one column width,
        // 70, to the right of c.
        QCOMPARE(x(cells.at(3)), x(headings.at(1)) + 70);
        QCOMPARE(cells.at(3)->size(), QSize(70, 36));
        QCOMPARE(labelsOf(s.view, "rowHeading").first()->width(), 90);
    }

    void everyNameReadsWholeAtEachTextSize_data() {
        QTest::addColumn<double>("textSize");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("130 %") << 1.3;
    }
    void everyNameReadsWholeAtEachTextSize() {
        QFETCH(double, textSize);
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"), textSize);
        AspectsShown s;
        s.vm.update(QList<AspectMatrixRow>{rowOf("Mercury", {cellOf("Trine", std::nullopt)}),
                                           rowOf("Jupiter", {cellOf("Opposition", QStringLiteral("#ff0000"))})});
        // Lets pending layout work finish before widths are measured.
        QApplication::processEvents();
        // A label counts as whole when its text is no wider than the room inside its margins. The
        // loop covers row names, headings and both kinds of cell, since each may be given its
        // width differently.
        for (const char* kind : {"heading", "rowHeading", "plain", "tinted"})
            for (const QLabel* label : labelsOf(s.view, kind))
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                         qPrintable(QStringLiteral("%1 %2 in %3").arg(QLatin1String(kind), label->text()).arg(label->contentsRect().width())));
    }

    void aLargeMatrixScrollsWithItsHeadingsUnderAFixedBand() {
        // At 70 by 36 a cell, fifteen columns need 1050 and fifteen rows 540, more than this
        // window offers either way, so both scroll bars get a range.
        AspectsShown s({600, 400});
        QList<AspectMatrixRow> rows;
        for (int r = 0; r < 15; ++r) {
            QList<AspectMatrixCell> cells;
            // Only the diagonal cell of each row has no colour and so becomes a plain label. The
            // last plain label is therefore row 14, column 14, which belongs under the last
            // heading.
            for (int c = 0; c < 15; ++c)
                cells << cellOf("x", r == c ? std::optional<QString>() : QStringLiteral("a"));
            rows << rowOf(qPrintable(QStringLiteral("B%1").arg(r)), cells);
        }
        s.vm.update(rows);
        QApplication::processEvents();
        QScrollArea* body = s.view.body();
        QVERIFY(body->horizontalScrollBar()->maximum() > 0);
        QVERIFY(body->verticalScrollBar()->maximum() > 0);
        QWidget* band = s.view.findChild<QWidget*>(QStringLiteral("HeaderBand"));
        QVERIFY(!body->isAncestorOf(band));
        QLabel* lastHeading = labelsOf(s.view, "heading").last();
        QLabel* lastCell = labelsOf(s.view, "plain").last(); // the last row's own, untinted cell
        // Both positions are noted before scrolling, to be compared with where the same widgets
        // are afterwards.
        const QPoint bandAt = band->mapTo(&s.view, QPoint());
        const int headingX = lastHeading->mapTo(&s.view, QPoint()).x();
        body->horizontalScrollBar()->setValue(body->horizontalScrollBar()->maximum());
        body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
        QApplication::processEvents();
        // The band lies outside the scroll area and must not move. The heading must move left with
        // the content and still line up with the cell of its column.
        QCOMPARE(band->mapTo(&s.view, QPoint()), bandAt);
        QVERIFY(lastHeading->mapTo(&s.view, QPoint()).x() < headingX);
        QCOMPARE(lastHeading->mapTo(&s.view, QPoint()).x(), lastCell->mapTo(&s.view, QPoint()).x());
        QCOMPARE(s.view.property("viewModel").value<QObject*>(), &s.vm);
    }
};

NV_TEST_CLASS(AspectsViewTest)
#include "AspectsViewTest.moc"
