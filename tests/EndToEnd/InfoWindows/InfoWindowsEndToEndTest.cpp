/*
 * Runs the application object with its real window service, opens the information windows one
 * after another and reads their texts straight from the widgets. The language is set before the
 * main window exists, so the very first chart is already requested in Sinhala. Each new window is
 * found by comparing the top-level widgets with a list taken just before the command. The last
 * step runs the application's own event loop to its end, so nothing that needs a window can follow
 * it.
 */
#include "DevServerFixture.h"
#include "NvTest.h"

#include "App/App.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

using namespace nv;

namespace {

constexpr int serverWaitMs = 20000;

// Gives the first visible top-level widget with this name that is not in the earlier list, or null
// when there is none yet, which lets callers poll it until the window appears.
QWidget* newWindowNamed(const QString& name, const QWidgetList& before) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget) && widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Builds each key from a prefix and the English name, such as NvString.Sign.Aries, and gives the
// texts in the language set at the time of the call.
QStringList signTexts() {
    QStringList names;
    for (const char* sign : {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
                             "Sagittarius", "Capricorn", "Aquarius", "Pisces"})
        names << LocalizationService::getString(QStringLiteral("NvString.Sign.") + QLatin1String(sign));
    return names;
}

} // namespace

/// The information windows on the main tab's chart, asked of the stand-in server in Sinhala and built by
/// the program's own window service.
class InfoWindowsEndToEndTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ui::App> m_app;

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        m_app = std::make_unique<ui::App>(qApp);
        // The clients are put together from the program's own build data, with a factory that
        // makes the HTTP transport; only the calculation client is used here.
        const CalcEdition::Clients clients = CalcEdition::build(
            BuildMetadata::program(), [] { return std::make_shared<QtHttpTransport>(); },
            AccountTokenStore::makeDefault());
        CalcServices::setCurrent(std::make_shared<RemoteCalcService>(clients.calculationHttp));
        LocalizationService::apply(QStringLiteral("si-LK"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    void cleanupTestCase() { CalcServices::setCurrent(nullptr); }

    void windowsShowTheServersSinhalaTextsAndEndWithTheMainWindow() {
        ui::MainWindow* window = m_app->newMainWindow();
        window->show();
        auto* horoscope = window->findChild<ui::MainHoroscopeViewModel*>();
        QVERIFY(horoscope);
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);
        // The command becomes available only with a chart, so executing it earlier could do
        // nothing.
        QTRY_VERIFY_WITH_TIMEOUT(horoscope->showAnalysisCommand()->canExecute(), serverWaitMs);

        // Taken again before each group of commands, so that only windows opened by that group
        // count as new.
        QWidgetList before = QApplication::topLevelWidgets();
        horoscope->showAnalysisCommand()->execute(1);
        QWidget* analysis = nullptr;
        // The condition assigns as it polls, so the pointer holds the window once the wait
        // succeeds.
        QTRY_VERIFY_WITH_TIMEOUT((analysis = newWindowNamed(QStringLiteral("AnalysisWindow"), before)),
                                 serverWaitMs);
        QVERIFY(!analysis->windowTitle().isEmpty());
        // The range U+0D80 to U+0DFF is the Sinhala block of Unicode; one such character is
        // enough.
        QVERIFY2(
            analysis->windowTitle().contains(QRegularExpression(QStringLiteral("[\\x{0D80}-\\x{0DFF}]"))),
            qPrintable(analysis->windowTitle()));
        // QFontInfo describes the font really in use, where QFont would only repeat what was asked
        // for.
        QVERIFY(QFontInfo(analysis->findChild<QLabel*>(QStringLiteral("Content"))->font()).fixedPitch());

        before = QApplication::topLevelWidgets();
        horoscope->showInformationCommand()->execute();
        QWidget* info = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((info = newWindowNamed(QStringLiteral("ChartInfoWindow"), before)),
                                 serverWaitMs);
        auto* table = info->findChild<QTableView*>();
        QVERIFY(table->model()->rowCount() > 0);
        // Read while Sinhala is set, so the sign cell has to equal one of the twelve translated
        // names and not merely contain Sinhala letters.
        const QStringList sinhalaSigns = signTexts();
        QVERIFY2(sinhalaSigns.contains(table->model()->index(0, 1).data().toString()),
                 qPrintable(table->model()->index(0, 1).data().toString()));
        QVERIFY(table->model()->index(0, 4).data().toString().contains(
            QRegularExpression(QStringLiteral("[\\x{0D80}-\\x{0DFF}]"))));
        QCOMPARE(table->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("තත්ත්වය"));
        // Status and avastha read by their Sinhala names, not the server's English words.
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            for (int column : {6, 7}) {
                const QString shown = table->model()->index(row, column).data().toString();
                // An empty cell is accepted, since a body may have no entry here, but any text has
                // to contain Sinhala.
                QVERIFY2(shown.isEmpty() ||
                             shown.contains(QRegularExpression(QStringLiteral("[\\x{0D80}-\\x{0DFF}]"))),
                         qPrintable(shown));
            }
        }

        // One list serves both commands, as the two windows are told apart by name.
        before = QApplication::topLevelWidgets();
        horoscope->showShadvargaCommand()->execute();
        horoscope->showZoomedGridCommand()->execute();
        QTRY_VERIFY(newWindowNamed(QStringLiteral("ShadvargaWindow"), before));
        QTRY_VERIFY(newWindowNamed(QStringLiteral("ZoomedGridWindow"), before));

        // Closing the main window ends the program with the four small windows still open.
        QSignalSpy quit(qApp, &QCoreApplication::aboutToQuit);
        // The zero timer fires only once the event loop below is running, so the close happens
        // inside it.
        QTimer::singleShot(0, window, &QWidget::close);
        // If closing the window does not end the loop, this ends it after 20 seconds with code 2,
        // and the comparison with 0 fails instead of the test hanging.
        QTimer::singleShot(serverWaitMs, qApp, [] { QCoreApplication::exit(2); });
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(quit.count(), 1);
    }
};

NV_TEST_CLASS(InfoWindowsEndToEndTest)
#include "InfoWindowsEndToEndTest.moc"
