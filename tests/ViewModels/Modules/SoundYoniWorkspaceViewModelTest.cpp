/*
 * Checks when the Sound yoni view model posts its text and which reply it keeps. Building it sends
 * the sample text, each edit that changes the text sends the new one, and the analyze command or a
 * language switch sends the same text again. Tests compare the texts decoded from the recorded
 * calls, then answer those calls in a chosen order and read the results.
 */
#include "ModulesFixture.h"

#include "ViewModels/Kit/Command.h"
#include "ViewModels/Sound/SoundYoniWorkspaceViewModel.h"

#include <QSignalSpy>

using namespace nv;
using namespace nv::test;
using nv::ui::SoundYoniWorkspaceViewModel;

class SoundYoniWorkspaceViewModelTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

    // Lists the texts in the order they were posted. The first is the sample sent by the
    // constructor, which tests drop with mid(1).
    QStringList sentTexts() const {
        QStringList texts;
        for (const WireCall& call : callsTo(*m_service, soundPath))
            texts << soundTextOf(call);
        return texts;
    }

private slots:
    void init() { m_service = installFakeGateway(); }
    void cleanup() { endWaitingCalls(*m_service); }

    void theSampleIsBracketedSriLankaNerivaleAndAstrologyWithTheirJoiners() {
        // The zero width joiner cannot be seen in an editor, so it is written as a code point and
        // joined in. Losing one from the sample would otherwise go unnoticed.
        const QString zwj(QChar(0x200D));
        QCOMPARE(SoundYoniWorkspaceViewModel::sampleText,
                 QStringLiteral("[ශ්") + zwj + QStringLiteral("රී ලංකාව] නෙරිවේල් ජ්") + zwj +
                     QStringLiteral("යොතිෂය"));
    }

    void constructionSendsTheSampleOnce() {
        SoundYoniWorkspaceViewModel vm;
        QCOMPARE(sentTexts(), QStringList{SoundYoniWorkspaceViewModel::sampleText});
        QCOMPARE(vm.inputText(), SoundYoniWorkspaceViewModel::sampleText);
        // The sample's results come from the service too, so the list is empty until the call is
        // answered.
        QVERIFY(vm.results().isEmpty());
        answerSound(callsTo(*m_service, soundPath).first(), {soundItem(QStringLiteral("a"))});
        QCOMPARE(vm.results().size(), 1);
    }

    void quickEditsApplyOnlyTheLastReplyAndSayNothing_data() {
        QTest::addColumn<bool>("lastAnsweredFirst");
        QTest::newRow("answers in order") << false;
        QTest::newRow("last answer first") << true;
    }
    void quickEditsApplyOnlyTheLastReplyAndSayNothing() {
        QFETCH(bool, lastAnsweredFirst);
        StatusListener status;
        SoundYoniWorkspaceViewModel vm;
        vm.setInputText(QStringLiteral("a"));
        vm.setInputText(QStringLiteral("ab"));
        vm.setInputText(QStringLiteral("abc"));
        // Position 0 is the sample, which stays unanswered here; the edits are at 1, 2 and 3.
        const QList<WireCall> calls = callsTo(*m_service, soundPath);
        QCOMPARE(sentTexts().mid(1), (QStringList{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc")}));
        if (lastAnsweredFirst)
            answerSound(calls.at(3), {soundItem(QStringLiteral("abc"))});
        answerSound(calls.at(1), {soundItem(QStringLiteral("a"))});
        // The middle edit ends as cancelled, which must neither change the results nor send a
        // status.
        calls.at(2).gate->fail(OperationCanceledError());
        settleEvents();
        if (!lastAnsweredFirst)
            answerSound(calls.at(3), {soundItem(QStringLiteral("abc"))});
        QCOMPARE(vm.results().size(), 1);
        QCOMPARE(vm.results().first().word, std::optional<QString>(QStringLiteral("abc")));
        QVERIFY(status.statuses.isEmpty());
    }

    // The first clear empties the text and posts it. The second finds it already empty, so there
    // is neither a change signal nor a call.
    void clearTwiceSendsOneRequest() {
        SoundYoniWorkspaceViewModel vm;
        QSignalSpy text(&vm, &SoundYoniWorkspaceViewModel::inputTextChanged);
        vm.clearTextCommand()->execute();
        vm.clearTextCommand()->execute();
        QCOMPARE(text.size(), 1);
        QCOMPARE(sentTexts(), (QStringList{SoundYoniWorkspaceViewModel::sampleText, QString()}));
    }

    void calculateAndLanguageSwitchSendTheSameTextAgain() {
        SoundYoniWorkspaceViewModel vm;
        // The spaces around the word must reach the service untouched, as the view model does not
        // trim the text.
        vm.setInputText(QStringLiteral("  kamala "));
        answerSound(callsTo(*m_service, soundPath).last(), {soundItem(QStringLiteral("first"))});
        QSignalSpy results(&vm, &SoundYoniWorkspaceViewModel::resultsChanged);
        // The text has not changed, so it is the command itself that causes this call.
        vm.analyzeCommand()->execute();
        answerSound(callsTo(*m_service, soundPath).last(), {soundItem(QStringLiteral("second"))});
        // The one signal belongs to the second answer. The spy was created after the first, and
        // starting a run does not clear the old results.
        QCOMPARE(results.size(), 1);
        QCOMPARE(vm.results().first().word, std::optional<QString>(QStringLiteral("second")));
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(sentTexts().mid(1),
                 (QStringList{QStringLiteral("  kamala "), QStringLiteral("  kamala "), QStringLiteral("  kamala ")}));
    }
};

NV_TEST_CLASS(SoundYoniWorkspaceViewModelTest)
#include "SoundYoniWorkspaceViewModelTest.moc"
