/*
 * Follows two view models of one main window through their first load, a language change and a
 * failing request. The window sends its requests as it opens, so the gateway, the language and the
 * cleared hit counts must be in place before it is shown. The later steps use the readings left by
 * the earlier ones, and waits on view model state separate one step from the next. A scope guard
 * undoes the failure and the language however the test ends.
 */
#include "DevServerFixture.h"
#include "NvTest.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/MainWindowViewModel.h"
#include "ViewModels/Sound/SoundYoniWorkspaceViewModel.h"
#include "ViewModels/Vastu/VastuWorkspaceViewModel.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrlQuery>

using namespace nv;
using nv::ui::SoundYoniWorkspaceViewModel;
using nv::ui::VastuWorkspaceViewModel;

namespace {

constexpr int serverWaitMs = 20000;

// One character from U+0D80 to U+0DFF, the Sinhala block of Unicode, is enough, so a mixed text
// passes too; an empty text does not.
bool isSinhala(const QString& value) {
    return value.contains(QRegularExpression(QStringLiteral("[\\x{0D80}-\\x{0DFF}]")));
}

// The keys are the prefix followed by 0 to count - 1, so a count of 8 reads the endings 0 to 7.
QStringList tableTexts(const QString& prefix, int count) {
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << LocalizationService::getString(prefix + QString::number(i), QStringLiteral("si-LK"));
    return texts;
}

} // namespace

/// The main window's Vastu and Sound yoni modules against the stand-in server: one request each when the
/// window opens, the readings on screen, the server's Sinhala texts and a failing Vastu path.
class VastuSoundEndToEndTest : public QObject {
    Q_OBJECT

    QNetworkAccessManager m_network;

    // Stays out of the private slots section, since Qt Test would take a slot there for a test
    // function.
    QByteArray control(const QByteArray& method, const QString& what, const QUrlQuery& query) {
        return test::devServerControl(m_network, method, what, query);
    }

    long long hits(const QString& path) { return test::devServerHits(m_network, path); }

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        CalcServices::setCurrent(test::devServerGateway());
        LocalizationService::apply(QStringLiteral("en"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        control("POST", QStringLiteral("clear"), {});
        // The counts are emptied here because opening the window is what sends the requests that
        // are later expected to number 1 each.
        control("POST", QStringLiteral("reset-hits"), {});
    }

    void cleanupTestCase() {
        control("POST", QStringLiteral("clear"), {});
        CalcServices::setCurrent(nullptr);
    }

    void theWindowsModulesAskOnceShowTheirReadingsAndReportAFailure() {
        // Placed before the window is built, so the clean-up also runs when an early check fails
        // and returns.
        const auto restore = qScopeGuard([this] {
            control("POST", QStringLiteral("clear"), {});
            LocalizationService::apply(QStringLiteral("en"));
        });
        ui::MainWindowViewModel shell;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&shell);
        window.show();
        // Both view models exist as soon as the window is shown, although neither module has been
        // made active yet.
        auto* vastu = qobject_cast<VastuWorkspaceViewModel*>(window.resource(QStringLiteral("VastuVm")));
        auto* sound = qobject_cast<SoundYoniWorkspaceViewModel*>(window.resource(QStringLiteral("SoundYoniVm")));
        QVERIFY(vastu && sound);

        // The two answers arrive independently, so both are awaited before the hits are counted.
        QTRY_VERIFY_WITH_TIMEOUT(vastu->result().has_value() && !sound->results().isEmpty(), serverWaitMs);
        QCOMPARE(hits(QStringLiteral("/api/v1/vastu")), 1LL);
        QCOMPARE(hits(QStringLiteral("/api/v1/sound-yoni")), 1LL);
        QCOMPARE(vastu->result()->items->size(), 11);

        // The sample: the bracketed phrase whole, then the two words.
        QCOMPARE(sound->results().size(), 3);
        // section with fields 0 to 1 keeps the first two words: "a b c" would give "a b".
        QCOMPARE(sound->results().first().word,
                 std::optional<QString>(SoundYoniWorkspaceViewModel::sampleText.section(u' ', 0, 1)));
        QVERIFY(sound->results().first().isBracketedPhrase);

        shell.setActiveModule(AppModule::SoundYoni);
        QTRY_COMPARE(window.findChildren<QFrame*>(QStringLiteral("SoundYoniCard")).size(), 3);
        QTRY_VERIFY(window.findChild<QWidget*>(QStringLiteral("SoundYoniWorkspaceView"))->isVisible());
        shell.setActiveModule(AppModule::Vastu);
        QTRY_VERIFY(window.findChild<QWidget*>(QStringLiteral("VastuWorkspaceView"))->isVisible());
        // One row per item of the reading, hence the same 11 as above.
        QCOMPARE(window.findChildren<QFrame*>(QStringLiteral("FactorRow")).size(), 11);
        QVERIFY(!window.findChild<QLabel*>(QStringLiteral("AreaText"))->text().isEmpty());

        // In Sinhala the server names the factors and the yonis in Sinhala.
        LocalizationService::apply(QStringLiteral("si-LK"));
        // The English reading may still be there after the switch, so the wait looks at the
        // language of a name and not just for a result.
        QTRY_VERIFY_WITH_TIMEOUT(vastu->result() && isSinhala(vastu->result()->items->first()->factorName.value_or(QString())),
                                 serverWaitMs);
        for (const auto& item : *vastu->result()->items)
            QVERIFY2(isSinhala(item->factorName.value_or(QString())), qPrintable(item->factorName.value_or(QString())));
        // The server's name must be spelt exactly as one of the program's own eight Sinhala texts.
        QVERIFY(tableTexts(QStringLiteral("NvString.Vastu.Yoni."), 8).contains(*vastu->result()->yoniVargaName));
        const QStringList soundYonis = tableTexts(QStringLiteral("NvString.SoundYoni.Yoni."), 8);
        // The sound module has its own request, which may finish after the Vastu one, so it gets
        // its own wait.
        QTRY_VERIFY_WITH_TIMEOUT(soundYonis.contains(sound->results().first().yoniName.value_or(QString())),
                                 serverWaitMs);
        for (const SoundYoniItemDto& item : sound->results())
            QVERIFY(soundYonis.contains(item.yoniName.value_or(QString())));

        // A failing Vastu path: the status line says why, the last reading stays.
        const EkadasaVargaResult before = *vastu->result();
        // Set only after the Sinhala answers are in, so the failure meets the request that the new
        // floor area causes.
        control("POST", QStringLiteral("inject"),
                QUrlQuery{{QStringLiteral("path"), QStringLiteral("/api/v1/vastu")},
                          {QStringLiteral("status"), QStringLiteral("500")},
                          {QStringLiteral("detail"), QStringLiteral("The reading broke.")}});
        vastu->setFloorAreaInput(1500.0);
        // Formatting with an empty argument leaves the message's fixed opening, in Sinhala as that
        // language is still applied. The prefix test relies on the argument standing at the end of
        // the translated text.
        const QString failed = LocalizationService::format(QStringLiteral("NvString.Status.VastuFailed"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(shell.statusBarMessage().startsWith(failed), serverWaitMs);
        QVERIFY2(shell.statusBarMessage().contains(QStringLiteral("The reading broke.")),
                 qPrintable(shell.statusBarMessage()));
        QCOMPARE(*vastu->result(), before);
    }
};

NV_TEST_CLASS(VastuSoundEndToEndTest)
#include "VastuSoundEndToEndTest.moc"
