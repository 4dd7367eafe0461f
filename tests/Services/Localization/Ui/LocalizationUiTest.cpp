/*
 * Checks that applying a language swaps the texts before languageChanged is raised, so a handler
 * that looks up a text inside the signal already gets the new language. The single test goes from
 * English to Sinhala and back on language state shared by the whole process. A key that no table
 * knows comes back as the key itself.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/Ui/LocalizationUi.h"

using namespace nv;

class LocalizationUiTest : public QObject {
    Q_OBJECT
private slots:
    // The applied language outlives a test, so English is put back here even when a check fails
    // part-way.
    void cleanup() { LocalizationUi::apply(QStringLiteral("en")); }

    void applyReplacesTheTextsBeforeTheEventIsRaised() {
        LocalizationUi::apply(QStringLiteral("en"));
        QCOMPARE(LocalizationUi::text(QStringLiteral("NvString.Sign.Leo")), QStringLiteral("Leo"));

        QString seenByHandler;
        const auto connection =
            QObject::connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, [&] {
                seenByHandler = LocalizationUi::text(QStringLiteral("NvString.Sign.Leo"));
            });
        LocalizationUi::apply(QStringLiteral("si-LK"));
        // The lambda writes to a local, and the signal's sender outlives this function, so the
        // connection must end before a failing check can return and cleanup applies English.
        QObject::disconnect(connection);
        QCOMPARE(seenByHandler, QStringLiteral("සිංහ"));
        // A key the Sinhala table leaves out falls back to English.
        QCOMPARE(LocalizationUi::text(QStringLiteral("NvString.Settings.Note.KpAyanamsaKeys")),
                 QStringLiteral("Legacy keys: set/KPAyanamsaya and Ayanamsaya/4..6"));
        QCOMPARE(LocalizationUi::text(QStringLiteral("NvString.Not.AKey")),
                 QStringLiteral("NvString.Not.AKey"));

        LocalizationUi::apply(QStringLiteral("en"));
        QCOMPARE(LocalizationUi::text(QStringLiteral("NvString.Sign.Leo")), QStringLiteral("Leo"));
    }
};

NV_TEST_CLASS(LocalizationUiTest)
#include "LocalizationUiTest.moc"
