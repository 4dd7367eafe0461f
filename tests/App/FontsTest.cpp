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
        QVERIFY2(families.contains(AppFonts::sinhalaInterfaceFamily), qPrintable(families.join(',')));
        QCOMPARE(AppFonts::registerBundled(), families);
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
};

NV_TEST_CLASS(FontsTest)
#include "FontsTest.moc"
