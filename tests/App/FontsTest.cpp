#include "NvTest.h"

#include "Services/Fonts/AppFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

using nv::AppFonts;

class FontsTest : public QObject
{
    Q_OBJECT
private slots:
    void bundledFamiliesAreRegistered()
    {
        const QStringList families = AppFonts::registerBundled();
        QVERIFY2(families.contains(AppFonts::sinhalaFamily), qPrintable(families.join(',')));
        QVERIFY2(families.contains(AppFonts::uiFamily), qPrintable(families.join(',')));
        QVERIFY2(families.contains(AppFonts::sinhalaInterfaceFamily), qPrintable(families.join(',')));
        QCOMPARE(AppFonts::registerBundled(), families);
    }

    // Outfit draws only the report page, which loads it from the resources itself: the font database, which
    // every start fills, holds the interface's faces alone.
    void onlyTheInterfaceFacesAreRegistered() {
        const QStringList families = AppFonts::registerBundled();
        for (const QString& family : families)
            QVERIFY2(family.startsWith(AppFonts::uiFamily) || family == AppFonts::sinhalaInterfaceFamily ||
                         family == AppFonts::sinhalaFamily,
                     qPrintable(family));
        QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Outfit")));
    }

    void sinhalaConjunctShapesWithTheBundledFaces_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        for (const QString& family : {AppFonts::sinhalaFamily, AppFonts::sinhalaInterfaceFamily}) {
            const QByteArray face = family.toUtf8();
            QTest::addRow("%s: sri with rakaransaya", face.constData())
                << family << QString::fromUtf8("ශ්\u200Dරී");
            QTest::addRow("%s: chandra", face.constData()) << family << QString::fromUtf8("චන්ද්\u200Dර");
            QTest::addRow("%s: muhurtha with repaya", face.constData())
                << family << QString::fromUtf8("මුහුර්\u200Dත");
            QTest::addRow("%s: lagna", face.constData()) << family << QString::fromUtf8("ලග්නය");
        }
    }
    void sinhalaConjunctShapesWithTheBundledFaces()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        AppFonts::registerBundled();
        QFont font(family, 24);
        // No fallback: a glyph missing from the face must show as a missing glyph, not be hidden.
        font.setStyleStrategy(QFont::NoFontMerging);
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const auto runs = layout.glyphRuns();
        QVERIFY(!runs.isEmpty());
        int glyphs = 0;
        for (const QGlyphRun& run : runs) {
            QCOMPARE(run.rawFont().familyName(), family);
            for (quint32 index : run.glyphIndexes()) {
                QVERIFY2(index != 0, "missing-glyph box in the shaped text");
                ++glyphs;
            }
        }
        QVERIFY(glyphs > 0);
        // Shaping joined the conjunct: fewer glyphs than code points.
        if (text.contains(QChar(0x200D)))
            QVERIFY(glyphs < text.size());
    }

    // The Sinhala face's line, reckoned from its tables, reaches as high and as deep as its font engine
    // measures it, to the engine's last fraction, at every whole pixel size and weight.
    void sinhalaExtentIsTheEngines_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("weight");
        for (int pixels : {1, 7, 9, 11, 12, 13, 14, 15, 17, 19, 22, 27, 33, 48, 97})
            for (int weight : {400, 700})
                QTest::addRow("%d px, weight %d", pixels, weight) << pixels << weight;
    }
    void sinhalaExtentIsTheEngines() {
        QFETCH(int, pixels);
        QFETCH(int, weight);
        AppFonts::registerBundled();
        QFont font = AppFonts::font(AppFonts::uiFamily);
        font.setPixelSize(pixels);
        font.setWeight(QFont::Weight(weight));
        const std::optional<AppFonts::LineExtent> reckoned = AppFonts::sinhalaInterfaceExtent(font);
        QVERIFY(reckoned);
        QFont face = font;
        face.setFamilies({AppFonts::sinhalaInterfaceFamily});
        face.setStyleStrategy(QFont::NoFontMerging);
        const QFontMetricsF measured(face);
        QCOMPARE(reckoned->ascent, measured.ascent());
        QCOMPARE(reckoned->descent, measured.descent());
    }

    // A size in points leaves the extent to the engine: its pixel size is the screen's to round.
    void sinhalaExtentWantsWholePixels() {
        QFont font = AppFonts::font(AppFonts::uiFamily);
        font.setPointSizeF(10.5);
        QVERIFY(!AppFonts::sinhalaInterfaceExtent(font));
    }
};

NV_TEST_CLASS(FontsTest)
#include "FontsTest.moc"
