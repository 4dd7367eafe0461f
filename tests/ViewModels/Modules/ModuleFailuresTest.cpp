/*
 * Runs the same failure and ordering tests on the Vastu and Sound yoni view models. A small
 * interface hides their differences: a test changes the input by a step, answers a recorded call
 * with a name and reads back the name that was applied. The data tables choose the module by a
 * text, and make turns it into an object whose view model posts its first call when built. The
 * gateway must therefore be installed before make is called.
 */
#include "ModulesFixture.h"

#include "Services/Calculation/Http/HttpRequestError.h"
#include "ViewModels/Sound/SoundYoniWorkspaceViewModel.h"
#include "ViewModels/Vastu/VastuWorkspaceViewModel.h"

using namespace nv;
using namespace nv::test;
using nv::ui::SoundYoniWorkspaceViewModel;
using nv::ui::VastuWorkspaceViewModel;

namespace {

// Either module behind the same few moves, so one table covers both.
struct Module {
    // Objects are owned through a pointer to this base, so the destructor must be virtual for the
    // view model inside to be destroyed.
    virtual ~Module() = default;
    virtual const char* path() const = 0;
    // Different steps must give different inputs, so that each change posts its own call.
    virtual void change(int step) = 0;
    virtual void answerNamed(const WireCall& call, const QString& name) = 0;
    /// The name of the applied answer; empty before one.
    virtual QString shown() const = 0;
};

struct Vastu : Module {
    VastuWorkspaceViewModel vm;
    const char* path() const override { return vastuPath; }
    // Steps 1 and 2 become areas 1001 and 1002.
    void change(int step) override { vm.setFloorAreaInput(1000.0 + step); }
    void answerNamed(const WireCall& call, const QString& name) override {
        // Only the name matters to these tests; the numbers are fillers.
        answerVastu(call, reading(1.0, 1, 1, name));
    }
    // Both no result and a result without a name read as empty.
    QString shown() const override { return vm.result() ? vm.result()->yoniVargaName.value_or(QString()) : QString(); }
};

// The name travels as the word of a single item, so shown reads the first result.
struct Sound : Module {
    SoundYoniWorkspaceViewModel vm;
    const char* path() const override { return soundPath; }
    void change(int step) override { vm.setInputText(QString::number(step)); }
    void answerNamed(const WireCall& call, const QString& name) override { answerSound(call, {soundItem(name)}); }
    QString shown() const override {
        return vm.results().isEmpty() ? QString() : vm.results().first().word.value_or(QString());
    }
};

// A kind other than vastu gives the sound module, so a misspelt table entry would test sound
// without notice.
std::unique_ptr<Module> make(const QString& kind) {
    if (kind == QLatin1String("vastu"))
        return std::make_unique<Vastu>();
    return std::make_unique<Sound>();
}

} // namespace

class ModuleFailuresTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

private slots:
    void init() { m_service = installFakeGateway(); }
    void cleanup() {
        // The waiting calls are ended first, and then the service is taken away, so that no
        // gateway stays current after the test.
        endWaitingCalls(*m_service);
        CalcServices::setCurrent(nullptr);
    }

    // The failure column selects how the run breaks: boom fails the call, null answers it without
    // a result, and none removes the service before the change.
    void aFailureIsReportedAndTheLastReadingStays_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("status");
        QTest::newRow("vastu: server error") << "vastu" << "boom" << "Vastu failed: boom";
        QTest::newRow("sound: server error") << "sound" << "boom" << "Sound Yoni failed: boom";
        QTest::newRow("vastu: JSON null")
            << "vastu" << "null" << "Vastu failed: /api/v1/vastu: the server returned no result";
        QTest::newRow("sound: JSON null")
            << "sound" << "null" << "Sound Yoni failed: /api/v1/sound-yoni: the server returned no result";
        QTest::newRow("vastu: no service")
            << "vastu" << "none" << "Vastu failed: No calculation service configured (CalcServices.Current).";
        QTest::newRow("sound: no service")
            << "sound" << "none" << "Sound Yoni failed: No calculation service configured (CalcServices.Current).";
    }
    void aFailureIsReportedAndTheLastReadingStays() {
        QFETCH(QString, module);
        QFETCH(QString, failure);
        StatusListener status;
        auto m = make(module);
        // Answers the call from construction, so that there is a reading to lose when the next run
        // fails.
        m->answerNamed(callsTo(*m_service, m->path()).first(), QStringLiteral("kept"));
        // Must come before the change, since the missing service is met when the view model tries
        // to post. There is then no new call, which is why none has no branch further down.
        if (failure == QLatin1String("none"))
            CalcServices::setCurrent(nullptr);
        m->change(1);
        settleEvents();
        if (failure == QLatin1String("boom"))
            callsTo(*m_service, m->path()).last().gate->fail(HttpRequestError(QStringLiteral("boom"), 500));
        else if (failure == QLatin1String("null"))
            callsTo(*m_service, m->path()).last().gate->open(std::nullopt);
        settleEvents();
        // Reading with value(0) gives an empty text when nothing was reported, so the test fails
        // on a comparison instead of an index out of range.
        QTEST(status.statuses.value(0), "status");
        QCOMPARE(status.statuses.size(), 1);
        QCOMPARE(m->shown(), QStringLiteral("kept"));
    }

    // The firstFails rows let the outdated run end in a real error instead of an answer; neither
    // outcome may reach the user.
    void onlyTheLatestOfTwoQuickChangesIsApplied_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("firstFails");
        QTest::newRow("vastu, late first answer") << "vastu" << false;
        QTest::newRow("vastu, first run fails after cancelling") << "vastu" << true;
        QTest::newRow("sound, late first answer") << "sound" << false;
        QTest::newRow("sound, first run fails after cancelling") << "sound" << true;
    }
    void onlyTheLatestOfTwoQuickChangesIsApplied() {
        QFETCH(QString, module);
        QFETCH(bool, firstFails);
        // Created before the module, so that it also hears a report from the construction run.
        StatusListener status;
        auto m = make(module);
        m->change(1);
        m->change(2);
        const QList<WireCall> calls = callsTo(*m_service, m->path());
        // Position 0 is the call from construction, 1 and 2 are the two changes.
        QCOMPARE(calls.size(), 3);
        // The newest call is answered first, so everything that follows arrives late.
        m->answerNamed(calls.at(2), QStringLiteral("second"));
        if (firstFails)
            calls.at(1).gate->fail(HttpRequestError(QStringLiteral("late"), 500));
        else
            m->answerNamed(calls.at(1), QStringLiteral("first"));
        // The construction run is outdated too and ends as cancelled.
        calls.at(0).gate->fail(OperationCanceledError());
        settleEvents();
        QCOMPARE(m->shown(), QStringLiteral("second"));
        QVERIFY2(status.statuses.isEmpty(), qPrintable(status.statuses.join(u'|')));
    }
};

NV_TEST_CLASS(ModuleFailuresTest)
#include "ModuleFailuresTest.moc"
