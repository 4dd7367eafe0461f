#include "NvTest.h"

#include "Services/Fonts/AppFonts.h"

#include <QFont>
#include <QFontDatabase>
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
        QCOMPARE(AppFonts::registerBundled(), families);
    }

    void sinhalaConjunctShapesWithAbhayaLibre_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("sri with rakaransaya") << QString::fromUtf8("ශ්\u200Dරී");
        QTest::newRow("chandra") << QString::fromUtf8("චන්ද්\u200Dර");
        QTest::newRow("lagna") << QString::fromUtf8("ලග්නය");
    }
    void sinhalaConjunctShapesWithAbhayaLibre()
    {
        QFETCH(QString, text);
        AppFonts::registerBundled();
        QFont font(AppFonts::sinhalaFamily, 24);
        // No fallback: a glyph missing from Abhaya Libre must show as a missing glyph, not be hidden.
        font.setStyleStrategy(QFont::NoFontMerging);
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const auto runs = layout.glyphRuns();
        QVERIFY(!runs.isEmpty());
        int glyphs = 0;
        for (const QGlyphRun& run : runs) {
            QCOMPARE(run.rawFont().familyName(), AppFonts::sinhalaFamily);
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
};

NV_TEST_CLASS(FontsTest)
#include "FontsTest.moc"
