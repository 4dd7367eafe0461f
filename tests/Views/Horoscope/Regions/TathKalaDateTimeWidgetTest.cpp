/*
 * Drives a real TathKalaDateTimeWidget and its view model on a fixed clock, with chart requests
 * landing in a FakeCalcService that records them. init() makes only the service, so a test calls
 * build() first, saying whether charts get an answer. It then types, clicks or triggers a menu
 * entry, and checks the outcome in the widget's fields and status text, in the model's values, and
 * in the service's list of calls. The service and the language are process-wide, which is why
 * cleanup() puts them back after each test.
 */
#include "TathKalaWidgetFixture.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Controls/WrappingLabel.h"
#include "Views/Horoscope/Regions/TathKalaDateTimeWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace nv;
using namespace nv::test;
using nv::ui::NumericStepper;
using nv::ui::TathKalaDateTimeWidget;
using nv::ui::TathKalaViewModel;

namespace {

// The result of fromParts() is dereferenced unchecked, so the parts must name a date that exists.
// Impossible dates are typed into the fields instead.
DateTime at(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return *DateTime::fromParts(year, month, day, hour, minute, second);
}

// A quarter past midnight on the first of March of a leap year.
DateTime fixedClock() {
    // at() takes no kind, so the moment is rebuilt from its ticks to mark it as local time.
    return DateTime(at(2024, 3, 1, 0, 15, 0).ticks(), DateTime::Kind::Local);
}

std::shared_ptr<const TathKalaCalculationResult> answer() {
    return std::make_shared<const TathKalaCalculationResult>(tathKalaMomentAnswer());
}

// Looks the key up in the language set at the moment of the call, so after a switch the expected
// text has to be fetched anew.
QString text(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

/// Types into a field as a user does and commits it with Enter.
void type(NumericStepper* field, const QString& value) {
    // The whole text is replaced at once, so nothing has to be selected or cleared first; the
    // Return key that follows is a separate event.
    field->textBox()->setText(value);
    QTest::keyClick(field->textBox(), Qt::Key_Return);
    // Callers read the model as soon as type() returns, so pending events have to run here.
    settleEvents();
}

// Matches the entry by its "nvKey" property and not by its text, so it works in any language.
// Gives null when no entry carries the key.
QAction* menuItem(const TathKalaDateTimeWidget& widget, const char* key) {
    for (QAction* action : widget.menu()->actions())
        if (action->property("nvKey").toString() == QLatin1String(key))
            return action;
    return nullptr;
}

} // namespace

// The Tath Kala date-time widget over a live view model on a fixed clock: the fields, the step buttons
// and the menu drive the model, and the model's moment and status show in the widget.
class TathKalaDateTimeWidgetTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;
    // The widget is built on a raw pointer to this model. Members are destroyed in reverse order,
    // so declaring the model first keeps it alive longer than the widget.
    std::unique_ptr<TathKalaViewModel> m_vm;
    std::unique_ptr<TathKalaDateTimeWidget> m_widget;

    // With false no answer is installed, so chart requests stay open and no completion text
    // follows the status a test wants to see.
    void build(bool answered) {
        // Set before the model exists, so that a calculation the model starts by itself already
        // finds its answer.
        if (answered)
            m_service->chartAnswer = [](const TathKalaCalculationRequest&) { return answer(); };
        m_vm = std::make_unique<TathKalaViewModel>(&fixedClock);
        settleEvents();
        m_widget = std::make_unique<TathKalaDateTimeWidget>(m_vm.get());
        m_widget->setMinimumWidth(340);
        m_widget->resize(340, m_widget->sizeHint().height());
    }

    // Reads the fields in the order day, month, year, hour, minute, second. A field that shows no
    // whole number gives -1, which for the year is also within the range it accepts.
    QList<int> fields() const {
        QList<int> values;
        for (NumericStepper* field :
             {m_widget->dayInput(), m_widget->monthInput(), m_widget->yearInput(), m_widget->hourInput(),
              m_widget->minuteInput(), m_widget->secondInput()})
            values << field->shownWhole().value_or(-1);
        return values;
    }

    QPushButton* stepButton(const char* name) const {
        return m_widget->findChild<QPushButton*>(QLatin1String(name));
    }

private slots:
    void initTestCase() {
        CalculationBoundary::reset();
        // The application's style sets the fields' sizes.
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    // Runs before every test and every data row, so the list of chart calls starts empty. The
    // model's constructor is handed only the clock, so the service must be current before build().
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        m_service = std::make_shared<FakeCalcService>();
        CalcServices::setCurrent(m_service);
    }

    // The order matters: the widget goes first because it points to the model, and waiting charts
    // are cancelled while the model still exists. QtTest runs this after a failed test too, so a
    // switched language does not reach the next one.
    void cleanup() {
        m_widget.reset();
        cancelWaitingCharts(*m_service);
        m_vm.reset();
        settleEvents();
        LocalizationService::apply(QStringLiteral("en"));
        CalcServices::setCurrent(nullptr);
    }

    void theWidgetShowsTheClocksMoment() {
        build(true);
        QCOMPARE(fields(), QList<int>({1, 3, 2024, 0, 15, 0}));
        QCOMPARE(m_widget->statusText()->text(), m_vm->status());
        // Every field, the year's "-3000" too, fits the dashboard's least width.
        QVERIFY2(m_widget->minimumSizeHint().width() <= 340,
                 qPrintable(QString::number(m_widget->minimumSizeHint().width())));
        QCOMPARE(m_widget->statusText()->textFormat(), Qt::PlainText);
        QVERIFY(m_widget->statusText()->wordWrap());
    }

    // Month 4 and then day 31 make 31 April, which does not exist. The model keeps the 31 but
    // sends no request. The step button then counts from the clock's 1 March and gives 2 March,
    // not 2 April or 1 May.
    void anImpossibleDateIsReportedAndTheNextDayStartsFromTheClock() {
        build(true);
        type(m_widget->monthInput(), QStringLiteral("4"));
        // Counted after the month is typed, since that edit is valid and may ask for a chart of
        // its own.
        const qsizetype calls = m_service->chartCalls.size();
        const auto shownRequest = m_vm->lastRequest();
        type(m_widget->dayInput(), QStringLiteral("31"));
        QCOMPARE(m_vm->day(), 31);
        QCOMPARE(m_widget->statusText()->text(), QStringLiteral("Enter correct date"));
        QCOMPARE(m_service->chartCalls.size(), calls);
        QCOMPARE(m_vm->lastRequest(), shownRequest);

        stepButton("StepNextDay")->click();
        settleEvents();
        QCOMPARE(m_vm->lastRequest()->targetDateTime, at(2024, 3, 2, 0, 15, 0));
        QCOMPARE(fields(), QList<int>({2, 3, 2024, 0, 15, 0}));
        QCOMPARE(m_widget->statusText()->text(), text("NvString.TathKala.Status.CalculationComplete"));
    }

    // 00:15 on 1 March less one hour is 23:15 the day before, so hour, day and month change
    // together. As 2024 is a leap year, that day is 29 February, not the 28th.
    void anHourBackFromMidnightReachesTheLeapDay() {
        build(true);
        stepButton("StepPrevHour")->click();
        settleEvents();
        QCOMPARE(fields(), QList<int>({29, 2, 2024, 23, 15, 0}));
        QCOMPARE(m_vm->lastRequest()->targetDateTime, at(2024, 2, 29, 23, 15, 0));
    }

    // Three rows go past a limit and are held at it; the minute row rounds, so a model that cut
    // 7.5 to 7 would fail. Each expected value differs from what the clock first puts in the field
    // (hour 0, year 2024, minute 15, month 3), so an ignored entry cannot pass.
    void typedValuesReachTheModelAsShown_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("hour 45 stops at 23") << "NumHour"
                                             << "45" << 23;
        QTest::newRow("a year below -3000 stops at -3000") << "NumYear"
                                                           << "-3500" << -3000;
        QTest::newRow("minute 7.5 is 8, as the field shows it") << "NumMinute"
                                                                << "7.5" << 8;
        QTest::newRow("month 13 stops at 12") << "NumMonth"
                                              << "13" << 12;
    }
    void typedValuesReachTheModelAsShown() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        build(true);
        auto* input = m_widget->findChild<NumericStepper*>(field);
        type(input, typed);
        QCOMPARE(input->shownWhole(), std::optional<int>(stored));
        // The last branch takes any other name as the month, so a row for a further field needs a
        // branch of its own. The hour and minute indexes equal the values shown: index 23 is hour
        // 23.
        const int held = field == QLatin1String("NumHour")     ? m_vm->selectedHourIndex()
                         : field == QLatin1String("NumYear")   ? m_vm->year()
                         : field == QLatin1String("NumMinute") ? m_vm->selectedMinuteIndex()
                                                               : m_vm->month();
        QCOMPARE(held, stored);
    }

    // Year 0 must bring up the text without a chart request. Typing 2025 next shows that the model
    // recovers and has kept the other parts, 1 March at 00:15.
    void yearZeroShowsTheBceText() {
        build(true);
        const qsizetype calls = m_service->chartCalls.size();
        type(m_widget->yearInput(), QStringLiteral("0"));
        QCOMPARE(m_widget->statusText()->text(), text("NvString.TathKala.Error.BceNotSupported"));
        QCOMPARE(m_service->chartCalls.size(), calls);
        type(m_widget->yearInput(), QStringLiteral("2025"));
        QCOMPARE(m_vm->lastRequest()->targetDateTime, at(2025, 3, 1, 0, 15, 0));
    }

    void theMenuRunsCurrentDateAndOffersTheOthers() {
        build(false);
        // Moves the hour away from the clock's 0, so that its return to 0 below proves the menu
        // entry did the work.
        type(m_widget->hourInput(), QStringLiteral("9"));
        QCOMPARE(m_vm->selectedHourIndex(), 9);
        QAction* current = menuItem(*m_widget, "NvString.Field.CurrentDate");
        QVERIFY(current && current->isEnabled());
        QCOMPARE(current->text(), QStringLiteral("Current Date"));
        current->trigger();
        settleEvents();
        QCOMPARE(fields(), QList<int>({1, 3, 2024, 0, 15, 0}));
        QCOMPARE(m_vm->status(), QStringLiteral("Current date/time loaded"));
        QCOMPARE(m_widget->statusText()->text(), QStringLiteral("Current date/time loaded"));

        // These two entries are only checked to be present and enabled; they are not triggered.
        for (const char* key : {"NvString.TathKala.AnnualChart", "NvString.TathKala.WithVargaChart"}) {
            QAction* action = menuItem(*m_widget, key);
            QVERIFY2(action, key);
            QVERIFY(action->isEnabled());
        }
        QCOMPARE(m_widget->menuButton()->text(), QStringLiteral("\u22EE"));
        QCOMPARE(m_widget->menuButton()->width(), 30);
    }

    // The click covers the way from box to model and must cause at least one new chart request.
    // The way back is checked with no settling in between, so the box has to follow the model's
    // change at once.
    void theBhavaBoxFollowsTheModelBothWays() {
        build(true);
        auto* bhava = m_widget->findChild<QCheckBox*>(QStringLiteral("BhavaCheck"));
        QVERIFY(!bhava->isChecked());
        const qsizetype calls = m_service->chartCalls.size();
        bhava->click();
        settleEvents();
        QVERIFY(m_vm->showBhavaChart());
        QVERIFY(m_service->chartCalls.size() > calls);
        m_vm->setShowBhavaChart(false);
        QVERIFY(!bhava->isChecked());
    }

    void theStepButtonsUseTheMinusSign() {
        build(true);
        // U+2212 is a different character from the keyboard's hyphen, so a label reading "-1 Day"
        // with a hyphen would not match.
        QCOMPARE(stepButton("StepPrevDay")->text(), QStringLiteral("\u22121 Day"));
        QCOMPARE(stepButton("StepNextHour")->text(), QStringLiteral("+1 Hour"));
    }

    // The pointers are taken before the switch and compared after it, so rebuilding the widget's
    // children would fail even with the right texts. Nothing settles events after the switch: the
    // new labels must be there when apply() returns.
    void aLanguageSwitchRelabelsTheSameWidget() {
        build(true);
        auto* title = m_widget->findChild<QLabel*>(QStringLiteral("Title"));
        QPushButton* next = stepButton("StepNextDay");
        QAction* current = menuItem(*m_widget, "NvString.Field.CurrentDate");
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(m_widget->findChild<QLabel*>(QStringLiteral("Title")), title);
        QCOMPARE(stepButton("StepNextDay"), next);
        QCOMPARE(title->text(), text("NvString.TathKala.Title"));
        // Had the language not changed, both sides of the comparison above would be English and
        // still agree; this check rules that out.
        QVERIFY(title->text() != QStringLiteral("Tath Kala"));
        QCOMPARE(next->text(), text("NvString.TathKala.Step.NextDay"));
        QCOMPARE(current->text(), text("NvString.Field.CurrentDate"));
        QCOMPARE(m_widget->findChild<QCheckBox*>(QStringLiteral("BhavaCheck"))->text(),
                 text("NvString.Main.Reference.Bhava"));
    }
};

NV_TEST_CLASS(TathKalaDateTimeWidgetTest)
#include "TathKalaDateTimeWidgetTest.moc"
