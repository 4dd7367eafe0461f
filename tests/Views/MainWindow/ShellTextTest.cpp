#include "NvTest.h"

#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Status/StatusBarSummaryBuilder.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFont>

using nv::ui::ElidedLabel;

namespace {

// What the shell shows for a chart cast now-ish with a real name, in the current language.
struct ShellTexts {
    QString name;
    QString moment; // date and time: must be read whole
    QString birthLine;
    QString tabLine;
};

ShellTexts textsFor(const QString& name) {
    const nv::DateTime when = *nv::DateTime::fromParts(2026, 12, 17, 23, 58, 59);
    ShellTexts t;
    t.name = name;
    t.moment = nv::ui::MainHoroscopeViewModel::formatBirthDate(when) + QStringLiteral("   23:58:59");
    t.birthLine = t.moment + QStringLiteral("  ·  ") +
                  nv::ui::MainHoroscopeViewModel::formatCoordinatePair(6.927, 79.861);
    nv::StatusBarContext context;
    context.chartName = name;
    context.chartTime = when;
    t.tabLine = nv::StatusBarSummaryBuilder::buildTabLine(context);
    return t;
}

} // namespace

class ShellTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        nv::AppFonts::registerBundled();
        QApplication::setFont(QFont(nv::AppFonts::uiFamily));
    }
    void cleanupTestCase() {
        nv::LocalizationUi::apply(QStringLiteral("en"));
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    // At the first-run size the name, the birth date and time and the tab line stand whole; only the
    // place and the settings line may end in an ellipsis. Sinhala is also tried a third larger, as its
    // script needs a larger size than the Latin one to be read.
    void nameDateAndTabLineAreWholeAtTheDefaultSize_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << QStringLiteral("en") << 1.0 << QStringLiteral("Anuradha Wickramasinghe");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK") << 1.0
                                 << QStringLiteral("අනුරාධා වික්‍රමසිංහ");
        QTest::newRow("Sinhala, a third larger")
            << QStringLiteral("si-LK") << 1.3
            << QStringLiteral("අනුරාධා වික්‍රමසිංහ");
    }
    void nameDateAndTabLineAreWholeAtTheDefaultSize() {
        QFETCH(QString, language);
        QFETCH(double, scale);
        QFETCH(QString, name);
        nv::LocalizationUi::apply(language);
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), scale);
        const QString folder = nv::test::scratchFolder();
        nv::ui::MainWindowViewModel vm;
        nv::ui::MainWindow window(folder + QStringLiteral("/window-state.json"));
        window.setViewModel(&vm);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(1180, 760));

        const ShellTexts texts = textsFor(name);
        auto* nameLabel = window.findChild<ElidedLabel*>(QStringLiteral("BirthName"));
        auto* birthLine = window.findChild<ElidedLabel*>(QStringLiteral("BirthLine"));
        auto* tabLine = window.findChild<ElidedLabel*>(QStringLiteral("StatusBarMessage"));
        QVERIFY(nameLabel && birthLine && tabLine);
        nameLabel->setText(texts.name);
        nameLabel->setMinimumText(texts.name);
        birthLine->setText(texts.birthLine);
        birthLine->setMinimumText(texts.moment);
        vm.setStatusBarMessage(texts.tabLine);
        QCOMPARE(tabLine->text(), texts.tabLine);
        QTRY_VERIFY(!nameLabel->isElided());
        QTRY_VERIFY(!tabLine->isElided());
        QTRY_VERIFY(birthLine->fontMetrics().horizontalAdvance(texts.moment) <=
                    birthLine->contentsRect().width());

        // Nothing of the window is pushed out of it.
        for (const char* part : {"MoreButton", "BirthSummary", "StatusControls", "HoroscopeTabs"}) {
            auto* widget = window.findChild<QWidget*>(QString::fromLatin1(part));
            QVERIFY2(widget, part);
            const QRect inWindow(widget->mapTo(&window, QPoint(0, 0)), widget->size());
            QVERIFY2(window.rect().contains(inWindow), part);
        }
    }
};

NV_TEST_CLASS(ShellTextTest)
#include "ShellTextTest.moc"
