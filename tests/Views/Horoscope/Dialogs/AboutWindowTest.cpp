/*
 * Checks the About window's texts, how they follow a language switch, the keys that close it and
 * the images it shows. Each test builds its own window from fixed metadata, so the version text
 * does not depend on the real build. The application is initialised once beforehand because the
 * window takes its icon from there, and each test starts in English.
 */
#include "NvTest.h"

#include "App/App.h"
#include "Services/Localization/LocalizationService.h"
#include "Views/Horoscope/Dialogs/AboutWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

using nv::ui::AboutWindow;

namespace {

// The part after the plus sign must not be displayed: 1.2.3+abc appears as 1.2.3.
const nv::BuildMetadata version123(QHash<QString, QString>{
    {QStringLiteral("InformationalVersion"), QStringLiteral("1.2.3+abc")}});

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The icon is the application's, set once at start-up.
        nv::ui::App app(qApp);
        app.initialize();
    }
    void init() { nv::LocalizationService::apply(QStringLiteral("en")); }

    void versionLineIsBuiltOnceInTheOpeningLanguage() {
        AboutWindow about(nullptr, version123);
        QCOMPARE(about.versionText()->text(), QStringLiteral("Version 1.2.3  •  Marvessa"));
        auto* ok = about.findChild<QPushButton*>(QStringLiteral("OkButton"));
        QCOMPARE(about.windowTitle(), QStringLiteral("About Nerivale"));
        QCOMPARE(ok->text(), QStringLiteral("OK"));

        // The Sinhala table keeps these three texts English, so the relabel shows as texts put back.
        about.setWindowTitle(QStringLiteral("stale"));
        ok->setText(QStringLiteral("stale"));
        nv::LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(about.windowTitle(),
                 nv::LocalizationService::getString(QStringLiteral("NvString.Menu.About")));
        QCOMPARE(ok->text(), nv::LocalizationService::getString(QStringLiteral("NvString.Action.Ok")));
        QCOMPARE(about.versionText()->text(), QStringLiteral("Version 1.2.3  •  Marvessa"));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("ProductName"))->text(),
                 QStringLiteral("Nerivale Cloud"));
    }

    void escapeClosesAsOkDoes() {
        AboutWindow about(nullptr, version123);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
        AboutWindow enter(nullptr, version123);
        enter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&enter));
        // The key goes to the window and not to the OK button, so closing must work without the
        // button being the target.
        QTest::keyClick(&enter, Qt::Key_Return);
        QVERIFY(!enter.isVisible());
    }

    void logoAndWindowIconAreTheProgramsOwn() {
        AboutWindow about(nullptr, version123);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.logo()->size(), QSize(56, 56));
        const QPixmap logo = about.logo()->pixmap();
        QVERIFY(!logo.isNull());
        // On a high-density screen the pixmap has more than 56 pixels a side, so the size is
        // compared in device-independent units.
        QCOMPARE(logo.deviceIndependentSize().toSize(), QSize(56, 56));
        QVERIFY(!about.windowIcon().isNull());
        // Equal cache keys mean that both icons share the same data, which a mere lookalike would
        // not.
        QCOMPARE(about.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }
};

NV_TEST_CLASS(AboutWindowTest)
#include "AboutWindowTest.moc"
