/*
 * Checks that LithaThathwa::getName gives a name in the current language for codes at both ends of
 * the range 1 to 20, and a dash for codes outside it.
 */
#include "NvTest.h"

#include "Services/Litha/LithaThathwa.h"
#include "Services/Localization/LocalizationService.h"

using nv::LithaThathwa;
using nv::LocalizationService;

class LithaThathwaTest : public QObject {
    Q_OBJECT
private slots:
    // The language is shared by the whole program, so it goes back to English after each row.
    void cleanup() { LocalizationService::apply(QStringLiteral("en")); }

    void names_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("first, English") << "en" << 1 << "Siddhi";
        QTest::newRow("first, Sinhala") << "si-LK" << 1 << QString::fromUtf8("සිද්ධි");
        QTest::newRow("last, English") << "en" << 20 << "Yamaghanta";
        // 0, 21 and -3 give "-" in place of an error, in either language.
        QTest::newRow("zero") << "en" << 0 << "-";
        QTest::newRow("past the last") << "si-LK" << 21 << "-";
        QTest::newRow("negative") << "en" << -3 << "-";
    }
    void names() {
        QFETCH(QString, language);
        QFETCH(int, code);
        QFETCH(QString, name);
        LocalizationService::apply(language);
        QCOMPARE(LithaThathwa::getName(code), name);
    }
};

NV_TEST_CLASS(LithaThathwaTest)
#include "LithaThathwaTest.moc"
