/*
 * Checks the sound toolbar and its result cards against a fake calculation service. init installs
 * a fresh fake for each test, so recorded calls start from nothing, and cleanup ends the calls
 * still waiting. The view model sends its first request on its own; a test then answers that call
 * by hand or counts the calls that its edits cause.
 */
#include "ModulesFixture.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"

#include "ViewModels/Sound/SoundYoniWorkspaceViewModel.h"
#include "Views/Sound/SoundYoniToolbar.h"
#include "Views/Sound/SoundYoniWorkspaceView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace nv;
using namespace nv::test;
using nv::ui::SoundYoniToolbar;
using nv::ui::SoundYoniWorkspaceView;
using nv::ui::SoundYoniWorkspaceViewModel;

class SoundYoniViewsTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

private slots:
    void initTestCase() { nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }
    void init() { m_service = installFakeGateway(); }
    void cleanup() { endWaitingCalls(*m_service); }

    void cardsStayBetween240And380Wide_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow window") << 300;
        QTest::newRow("wide window") << 1400;
    }
    void cardsStayBetween240And380Wide() {
        QFETCH(int, width);
        SoundYoniWorkspaceViewModel vm;
        SoundYoniWorkspaceView view(&vm);
        view.resize(width, 600);
        view.show();
        const QString longWord = QStringLiteral("ශ්‍රීලංකාවේ ").repeated(12);
        // The long word would push its card wide and the short one would let it shrink, so both
        // limits are put to the test.
        answerSound(callsTo(*m_service, soundPath).first(),
                    {soundItem(QStringLiteral("අ")), soundItem(longWord), soundItem(QStringLiteral("<b>x</b>"))});
        // One turn of the event loop lets the layout run before the widths are read.
        QTest::qWait(0);
        const QList<QFrame*> cards = view.findChildren<QFrame*>(QStringLiteral("SoundYoniCard"));
        QCOMPARE(cards.size(), 3);
        for (QFrame* card : cards) {
            QVERIFY2(card->width() >= 240 && card->width() <= 380, qPrintable(QString::number(card->width())));
        }
        QLabel* markup = cards.at(2)->findChild<QLabel*>(QStringLiteral("Word"));
        // Plain text keeps "<b>x</b>" as typed characters; as rich text it would show a bold x.
        QCOMPARE(markup->textFormat(), Qt::PlainText);
        QCOMPARE(cards.at(0)->findChild<QLabel*>(QStringLiteral("TotalWeight"))->text(), QStringLiteral("Σ=12"));
    }

    void theToolbarEditsTheTextAndClearsIt() {
        SoundYoniWorkspaceViewModel vm;
        SoundYoniToolbar toolbar(&vm);
        toolbar.show();
        auto* input = toolbar.findChild<QLineEdit*>(QStringLiteral("SoundYoniInput"));
        QCOMPARE(input->text(), SoundYoniWorkspaceViewModel::sampleText);
        auto* clear = toolbar.findChild<QPushButton*>(QStringLiteral("ClearButton"));
        QCOMPARE(clear->text(), QStringLiteral("Clear"));
        clear->click();
        QVERIFY(input->text().isEmpty());
        QTest::keyClicks(input, QStringLiteral("ab"));
        QCOMPARE(vm.inputText(), QStringLiteral("ab"));
        // Four requests: the sample text at the start, the clear, then "a" and "ab".
        QCOMPARE(callsTo(*m_service, soundPath).size(), 4);
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(clear->text(), QStringLiteral("හිස් කරන්න"));
        // The language is shared by the whole process, so English is put back for the tests that
        // follow.
        LocalizationService::apply(QStringLiteral("en"));
    }
};

NV_TEST_CLASS(SoundYoniViewsTest)
#include "SoundYoniViewsTest.moc"
