/*
 * Runs a date-time widget and an information rail over one shared TathKalaViewModel, from a button
 * click through a server calculation to the text on screen. The calculation service is
 * process-wide, so initTestCase installs it before a model is built, and cleanupTestCase clears it
 * and sets the language back to English. The scenario runs once per language and takes the
 * expected section titles from the model itself, so it checks that the rail agrees with the model.
 */
#include "DevServerFixture.h"
#include "NvTest.h"

#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "Views/Controls/WrappingLabel.h"
#include "Views/Horoscope/Regions/TathKalaDateTimeWidget.h"
#include "Views/Horoscope/Regions/TathKalaInfoRailView.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

using namespace nv;
using nv::ui::TathKalaDateTimeWidget;
using nv::ui::TathKalaInfoRailView;
using nv::ui::TathKalaViewModel;

namespace {

// Upper limit for each wait, in milliseconds. The waits poll and return as soon as their condition
// holds, so the full time is spent only on a failure.
constexpr int serverWaitMs = 20000;

// A constant "now" makes the date after one step exact: 10 March 2025 10:00:00 becomes 11 March
// 10:00:00. The ticks are wrapped again to mark the value as local time.
DateTime fixedClock() {
    return DateTime(DateTime::fromParts(2025, 3, 10, 10, 0, 0)->ticks(), DateTime::Kind::Local);
}

QString text(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// Matches on part of the nvClass property, so a label may carry other classes as well. The titles
// come in findChildren order, and the comparison with the model's sections depends on it.
QStringList sectionTitles(const TathKalaInfoRailView& rail) {
    QStringList titles;
    for (QLabel* label : rail.sectionList()->findChildren<QLabel*>())
        if (label->property("nvClass").toString().contains(QStringLiteral("panelHeadLabel")))
            titles << label->text();
    return titles;
}

} // namespace

/// The date-time widget and the information rail over a live Tath Kala model against the stand-in server.
class TathKalaWidgetsEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        const CalcEdition::Clients clients = CalcEdition::build(
            BuildMetadata::program(), [] { return std::make_shared<QtHttpTransport>(); },
            AccountTokenStore::makeDefault());
        CalcServices::setCurrent(std::make_shared<RemoteCalcService>(clients.calculationHttp));
    }

    void cleanupTestCase() {
        LocalizationService::apply(QStringLiteral("en"));
        CalcServices::setCurrent(nullptr);
    }

    void aDayStepEndsCalculatedAndTheRailShowsTheSections_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Sinhala") << "si-LK";
    }
    void aDayStepEndsCalculatedAndTheRailShowsTheSections() {
        QFETCH(QString, language);
        LocalizationService::apply(language);
        TathKalaViewModel vm(&fixedClock);
        TathKalaDateTimeWidget widget(&vm);
        TathKalaInfoRailView rail(&vm);
        // A first result must be there before the click, so that the day step starts from a
        // finished calculation.
        QVERIFY(QTest::qWaitFor([&] { return vm.lastResult() != nullptr; }, serverWaitMs));

        widget.findChild<QPushButton*>(QStringLiteral("StepNextDay"))->click();
        // The request is checked before the status, because the completion text may still be the
        // one left by the first calculation.
        QTRY_COMPARE_WITH_TIMEOUT(vm.lastRequest()->targetDateTime,
                                  *DateTime::fromParts(2025, 3, 11, 10, 0, 0), serverWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(widget.statusText()->text(),
                                  text("NvString.TathKala.Status.CalculationComplete"), serverWaitMs);
        QCOMPARE(rail.timeText()->text(), QStringLiteral("10:00:00"));

        QStringList expected;
        for (const MainInfoSection& section : vm.infoRailSections())
            expected << section.title.value_or(QString());
        // Two empty lists would compare equal, and first() below needs an element.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(sectionTitles(rail), expected);
        if (language == QLatin1String("si-LK")) {
            // One character from the Sinhala Unicode block is enough. The list comparison alone
            // would also pass if both sides had stayed in English.
            const QRegularExpression sinhala(QStringLiteral("[\\x{0D80}-\\x{0DFF}]"));
            QVERIFY2(expected.first().contains(sinhala), qPrintable(expected.first()));
        }
    }
};

NV_TEST_CLASS(TathKalaWidgetsEndToEndTest)
#include "TathKalaWidgetsEndToEndTest.moc"
