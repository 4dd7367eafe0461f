/*
 * Renders the style gallery window under several themes and compares grabbed pixels, fonts and
 * glyphs with the exact values expected of each theme. Theme and text scale are set on the
 * application rather than on a window, so a test may change them freely: Qt Test runs the init
 * slot before each test function and data row, and that puts the dark theme at scale 1.0 back.
 * Widgets are looked up by object name, so renaming one in the gallery makes findChild return null
 * here.
 */
#include "NvTest.h"

#include "Services/Ui/UiThemeManager.h"
#include "StyleGallery.h"

#include <QApplication>
#include <QFrame>
#include <QGlyphRun>
#include <QLabel>
#include <QRadioButton>
#include <QTextLayout>

using namespace nv::ui;

namespace {
// The point is in the widget's own coordinates, from its top left corner. QWidget::grab() renders
// the widget into a pixmap, so its place on the screen and windows above it do not matter. Points
// match image pixels at a device pixel ratio of 1.
QColor pixel(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixelColor(at);
}
} // namespace

class StyleGalleryTest : public QObject {
    Q_OBJECT
private slots:
    // textScaleChangesFontSizesInPlace ends at 1.5, so the scale has to be reset together with the
    // theme.
    void init() { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }

    void checkedSegmentIsFilledWithTheAccent_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("accent");
        // QColor::name() gives lower-case #rrggbb and the colours are compared as text, so the
        // expected values must be lower case too.
        QTest::newRow("Night") << "nv-dark"
                               << "#8cc8ff";
        QTest::newRow("Day") << "nv-light"
                             << "#0b4f8a";
        QTest::newRow("High contrast") << "nv-contrast"
                                       << "#ffd400";
    }
    void checkedSegmentIsFilledWithTheAccent() {
        QFETCH(QString, theme);
        QFETCH(QString, accent);
        UiThemeManager::apply(qApp, theme);
        StyleGallery gallery;
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        auto* segment = gallery.findChild<QRadioButton*>("segmentChecked");
        QVERIFY(segment && segment->isChecked());
        // Inside the left padding: no text there, only the segment's fill.
        QCOMPARE(pixel(segment, {4, segment->height() / 2}).name(), accent);
    }

    void checkedModuleTabHasItsAccentBar() {
        StyleGallery gallery;
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        auto* checked = gallery.findChild<QRadioButton*>("moduleTabChecked");
        auto* unchecked = gallery.findChild<QRadioButton*>("moduleTabUnchecked");
        QVERIFY(checked && unchecked);
        // Two pixels above the bottom edge, in the middle: in a tab 40 high that is y = 38, inside
        // the bar.
        const QPoint bar(checked->width() / 2, checked->height() - 2);
        QCOMPARE(pixel(checked, bar).name(), QString("#8cc8ff"));
        QVERIFY(pixel(unchecked, {unchecked->width() / 2, unchecked->height() - 2}).name() != "#8cc8ff");
        // Checked text is bold, the others semi-bold, and the weight follows a change of tab.
        QCOMPARE(checked->font().weight(), QFont::Bold);
        QCOMPARE(unchecked->font().weight(), QFont::DemiBold);
        // Checking this tab must also uncheck the other one. Both weights are read at once,
        // without running the event loop, so the restyling has to happen within the call.
        unchecked->setChecked(true);
        QCOMPARE(unchecked->font().weight(), QFont::Bold);
        QCOMPARE(checked->font().weight(), QFont::DemiBold);
        QCOMPARE(pixel(unchecked, {unchecked->width() / 2, unchecked->height() - 2}).name(),
                 QString("#8cc8ff"));
    }

    void switchingThemeRestylesOpenWidgetsInPlace() {
        StyleGallery gallery;
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        // A QPointer turns null when its object is destroyed, so testing both again after the
        // theme change shows whether the widgets survived it.
        QPointer<QFrame> panel = gallery.findChild<QFrame*>("inputsPanel");
        QPointer<QRadioButton> segment = gallery.findChild<QRadioButton*>("segmentChecked");
        QVERIFY(panel && segment);
        const QPoint inside(panel->width() - 6, panel->height() - 6);
        QCOMPARE(pixel(panel, inside).name(), QString("#1a222d"));

        UiThemeManager::apply(qApp, QStringLiteral("nv-parchment"));
        // Lets events posted by the theme change run before the pixels are read.
        QCoreApplication::processEvents();
        QVERIFY(panel && segment); // the same widgets, not rebuilt
        QCOMPARE(gallery.findChild<QFrame*>("inputsPanel"), panel.data());
        QCOMPARE(pixel(panel, inside).name(), QString("#faf4e4"));
        QCOMPARE(pixel(segment, {4, segment->height() / 2}).name(), QString("#7a2e12"));
    }

    void chipIconsAreStrokedInTheSecondaryTextColour() {
        StyleGallery gallery;
        auto* moon = gallery.findChild<QLabel*>("NvIconMoon");
        QVERIFY(moon);
        // QColor::rgb() leaves out the alpha, so opacity is tested on its own: a half-transparent
        // pixel at the edge of a stroke does not count. One opaque pixel of the exact colour is
        // enough.
        auto hasColour = [](const QPixmap& pixmap, const QColor& colour) {
            const QImage image = pixmap.toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y).rgb() == colour.rgb() && image.pixelColor(x, y).alpha() == 255)
                        return true;
            return false;
        };
        QVERIFY(hasColour(moon->pixmap(), QColor("#DAD6CC")));
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"));
        // The pixmap is fetched from the same label again, with no events run in between, so the
        // icon must be redrawn by the time apply returns.
        QVERIFY(hasColour(moon->pixmap(), QColor("#3B3B44")));
    }

    void sinhalaLabelsShapeWithTheBundledFont() {
        QLabel label(QString::fromUtf8("ශ්\u200Dරී ලග්නය"));
        // A label that was never shown has no style applied yet. Without this call font() would
        // not show the theme's families.
        label.ensurePolished();
        QCOMPARE(label.font().families().mid(0, 2), QStringList({"Inter", "Noto Sans Sinhala"}));
        // glyphRuns() returns glyphs just for lines created between beginLayout and endLayout, so
        // one line is laid out by hand.
        QTextLayout layout(label.text(), label.font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            QCOMPARE(run.rawFont().familyName(), QString("Noto Sans Sinhala"));
            for (quint32 index : run.glyphIndexes()) {
                // Index 0 is the glyph a font draws for characters it lacks.
                QVERIFY2(index != 0, "missing-glyph box");
                ++glyphs;
            }
        }
        // With no glyph runs at all the loop would check nothing and the test would pass.
        QVERIFY(glyphs > 0);
    }

    void textScaleChangesFontSizesInPlace() {
        StyleGallery gallery;
        gallery.show();
        auto* segment = gallery.findChild<QRadioButton*>("segmentChecked");
        const int before = segment->fontInfo().pixelSize();
        // Passing the current theme's id changes the scale alone.
        UiThemeManager::apply(qApp, UiThemeManager::current().id, 1.5);
        QCOMPARE(segment->fontInfo().pixelSize(), 27); // 18 x 1.5
        QVERIFY(before < 27);
    }
};

NV_TEST_CLASS(StyleGalleryTest)
#include "StyleGalleryTest.moc"
