#include "NvTest.h"

#include <QImage>

// The print selection's thumbnails are compiled in, one per layout kind, at the size of the selection's
// paper frame.

namespace {

class PrintThumbnailsTest : public QObject {
    Q_OBJECT

private slots:
    void compiledIn_data() {
        QTest::addColumn<QString>("layoutKind");
        QTest::addColumn<QSize>("size");
        for (const char* kind : {"Ashtaka", "Bhava", "Chakra", "Dasa", "GrahaDetail", "KpChart", "KpDetails",
                                 "Sarvatobhadra", "Sripati", "Varga", "Yogini"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << QSize(134, 190);
        QTest::newRow("Booklet") << QStringLiteral("Booklet") << QSize(228, 162);
    }
    void compiledIn() {
        QFETCH(QString, layoutKind);
        QFETCH(QSize, size);
        const QImage picture(QStringLiteral(":/Assets/PrintThumbs/%1.png").arg(layoutKind));
        QVERIFY2(!picture.isNull(), qPrintable(layoutKind));
        QCOMPARE(picture.size(), size);
    }
};

} // namespace

NV_TEST_CLASS(PrintThumbnailsTest)
#include "PrintThumbnailsTest.moc"
