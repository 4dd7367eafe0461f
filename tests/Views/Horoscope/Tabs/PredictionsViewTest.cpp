/*
 * Drives a shown predictions view through a real view model and checks the text that reaches the
 * screen. The health report comes from the result stored in CalculationBoundary before the view
 * model is built, while the transit text arrives only once the recorded service call is answered
 * by opening its gate. Boundary, service and language are shared by the whole process, so init
 * sets them up afresh and cleanup clears the service and puts English back.
 */
#include "FakeCalcService.h"
#include "NvTest.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/PredictionsViewModel.h"
#include "Views/Horoscope/PredictionsView.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace nv;
using namespace nv::ui;
using nv::test::FakeCalcService;

class PredictionsViewTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

private slots:
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0); }
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
        m_service = std::make_shared<FakeCalcService>();
        CalcServices::setCurrent(m_service);
    }
    void cleanup() {
        CalcServices::setCurrent(nullptr);
        LocalizationService::apply(QStringLiteral("en"));
    }

    void theComboChoosesTheBaseAndTheAnswerShowsAsPlainText() {
        TathKalaCalculationResult result;
        result.tathKalaChart = ChartDto();
        result.insights = ChartInsights();
        // The tags make the check meaningful: a pane that rendered them as rich text would give
        // back "Rest well." without them.
        result.insights->healthReport = QStringLiteral("<b>Rest</b> well.");
        CalculationBoundary::setCurrentChart(std::make_shared<const TathKalaCalculationRequest>(), nullptr,
                                             std::make_shared<const TathKalaCalculationResult>(result));
        PredictionsViewModel vm;
        PredictionsView view;
        view.setViewModel(&vm);
        view.resize(900, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QCOMPARE(view.baseChooser()->count(), 3);
        QCOMPARE(view.baseChooser()->currentText(), QStringLiteral("From Moon"));
        QCOMPARE(view.healthText()->toPlainText(), QStringLiteral("<b>Rest</b> well."));
        // Setting up the view may already have sent calls, so the test counts from here and
        // expects exactly one more.
        const qsizetype before = m_service->wireCalls.size();
        view.baseChooser()->setCurrentIndex(2);
        QCOMPARE(vm.selectedBase(), vm.baseOptions().at(2));
        QCOMPARE(m_service->wireCalls.size(), before + 1);
        // The id sent is not the combo index: the entry at index 2, the Sun, goes out as baseId 1.
        QCOMPARE(CalcWire::decode<TransitReportRequest>(m_service->wireCalls.last().body).baseId, 1);
        // The call stays unanswered until its gate opens, and the comparison below retries because
        // the text may need the event loop to arrive.
        m_service->wireCalls.last().gate->open(QByteArray(R"({"Text":"The Sun lights the fifth."})"));
        QTRY_COMPARE(view.transitText()->toPlainText(), QStringLiteral("The Sun lights the fifth."));
        QVERIFY(view.transitText()->isReadOnly());
        // The two panes share the height below the chooser.
        QVERIFY(qAbs(view.transitText()->height() - view.healthText()->height()) <= 2);

        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(view.baseChooser()->itemText(2),
                 LocalizationService::getString(QStringLiteral("NvString.Predictions.Base.Sun")));
        // Translating the items must not lose the user's choice, as clearing and refilling the
        // combo could.
        QCOMPARE(view.baseChooser()->currentIndex(), 2);
    }
};

NV_TEST_CLASS(PredictionsViewTest)
#include "PredictionsViewTest.moc"
