/*
 * Checks the Vastu toolbar and workspace view, with a fake calculation service behind one shared
 * view model. Edits in the toolbar reach the view model, which sends requests; the tests read
 * those from the fake and answer them by hand, in whatever order they want, then look at the
 * labels. The first request leaves before any edit, so call 0 holds the defaults and the edits
 * start at call 1. init installs a new fake for each test and cleanup ends the calls still
 * waiting.
 */
#include "ModulesFixture.h"

#include "Services/Ui/UiThemeManager.h"

#include "Views/Binding/StyleClasses.h"
#include "Views/Vastu/VastuToolbar.h"
#include "Views/Vastu/VastuWorkspaceView.h"
#include "ViewModels/Vastu/VastuWorkspaceViewModel.h"

#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace nv;
using namespace nv::test;
using nv::ui::StyleClasses;
using nv::ui::VastuToolbar;
using nv::ui::VastuWorkspaceView;
using nv::ui::VastuWorkspaceViewModel;

namespace {

// Searches the whole tree below the parent. A missing name stops the run with that name in the
// message, so callers use the result without a null check.
template <class T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

QString textOf(QWidget& parent, const char* name) {
    return child<QLabel>(parent, name)->text();
}

} // namespace

class VastuViewsTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

private slots:
    void initTestCase() { nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }
    void init() { m_service = installFakeGateway(); }
    void cleanup() { endWaitingCalls(*m_service); }

    void theToolbarStartsWithTheDefaults() {
        VastuWorkspaceViewModel vm;
        VastuToolbar toolbar(&vm);
        toolbar.resize(1200, 60);
        // Needed for the row checks below: isVisible is false for each child of a window that is
        // not shown.
        toolbar.show();
        QCOMPARE(child<QComboBox>(toolbar, "VaduRiyanaCombo")->currentText(), QStringLiteral("Standard 31 inches"));
        QCOMPARE(child<QLineEdit>(toolbar, "FloorAreaBox")->text(), QStringLiteral("1200"));
        QCOMPARE(child<QComboBox>(toolbar, "AreaUnitCombo")->currentText(), QStringLiteral("Square Feet"));
        QCOMPARE(child<QComboBox>(toolbar, "NakshatraCombo")->currentText(), QStringLiteral("01. Ashwini"));
        QVERIFY(!child<QWidget>(toolbar, "InchesRow")->isVisible());

        child<QComboBox>(toolbar, "VaduRiyanaCombo")->setCurrentIndex(2);
        QVERIFY(child<QWidget>(toolbar, "InchesRow")->isVisible());
        QCOMPARE(child<QLineEdit>(toolbar, "InchesBox")->text(), QStringLiteral("18.5"));
        // The last call is the one sent by the new choice, and it carries the inches shown in the
        // box.
        QCOMPARE(static_cast<double>(vastuRequestOf(callsTo(*m_service, vastuPath).last()).vaduRiyanaInches), 18.5);
    }

    void typingANumberAsksForEachValueAndAppliesOnlyTheLast() {
        VastuWorkspaceViewModel vm;
        VastuToolbar toolbar(&vm);
        VastuWorkspaceView view(&vm);
        toolbar.show();
        QLineEdit* area = child<QLineEdit>(toolbar, "FloorAreaBox");
        area->setFocus();
        // With the old 1200 selected, the first key replaces it; otherwise the digits would be
        // added to it.
        area->selectAll();
        QTest::keyClicks(area, QStringLiteral("12"));
        const QList<WireCall> calls = callsTo(*m_service, vastuPath);
        // The defaults, then "1", then "12": each key sends its own request, without waiting for
        // the earlier answer.
        QCOMPARE(calls.size(), 3);
        QCOMPARE(static_cast<double>(vastuRequestOf(calls.at(1)).floorArea), 1.0);
        QCOMPARE(static_cast<double>(vastuRequestOf(calls.at(2)).floorArea), 12.0);
        QCOMPARE(area->text(), QStringLiteral("12"));
        // The answers come in reverse order. The newer one is shown, and the late answer for 1.0
        // must not overwrite it.
        answerVastu(calls.at(2), reading(12.5, 13, 7, QStringLiteral("last")));
        answerVastu(calls.at(1), reading(1.0, 1, 1, QStringLiteral("first")));
        QCOMPARE(textOf(view, "YoniVargaName"), QStringLiteral("last"));
    }

    void textThatIsNoNumberIsKeptMarkedAndNotSent() {
        VastuWorkspaceViewModel vm;
        VastuToolbar toolbar(&vm);
        toolbar.show();
        QLineEdit* area = child<QLineEdit>(toolbar, "FloorAreaBox");
        area->setFocus();
        area->selectAll();
        QTest::keyClicks(area, QStringLiteral("abc"));
        // Just the request from the start: none of the three letters sent another.
        QCOMPARE(callsTo(*m_service, vastuPath).size(), 1);
        QCOMPARE(area->text(), QStringLiteral("abc"));
        QVERIFY(StyleClasses::has(area, QStringLiteral("inputError")));
        // The model keeps its last good number while the box shows the bad text.
        QCOMPARE(vm.floorAreaInput(), 1200.0);
        area->selectAll();
        // Typing over the bad text with a number clears the mark and moves the model from 1200 to
        // 9.
        QTest::keyClicks(area, QStringLiteral("9"));
        QVERIFY(!StyleClasses::has(area, QStringLiteral("inputError")));
        QCOMPARE(vm.floorAreaInput(), 9.0);
    }

    void theReadingIsFormattedAndBlankBeforeTheFirst() {
        VastuWorkspaceViewModel vm;
        VastuWorkspaceView view(&vm);
        view.resize(900, 300);
        view.show();
        for (const char* name : {"YoniVargaName", "YoniVargaGuidance", "AreaText", "CeilingText", "AuspiciousCount"})
            QVERIFY2(textOf(view, name).isEmpty(), name);
        // Before an answer there are no factor rows, not eleven empty ones.
        QCOMPARE(view.findChildren<QFrame*>(QStringLiteral("FactorRow")).size(), 0);

        answerVastu(callsTo(*m_service, vastuPath).first(), reading(12.5, 13, 7));
        // The three numbers of the reading, 12.5, 13 and 7, each have their own format: two
        // decimals, a ceiling in brackets, and a count out of the eleven factors.
        QCOMPARE(textOf(view, "AreaText"), QStringLiteral("12.50"));
        QCOMPARE(textOf(view, "CeilingText"), QStringLiteral("(⌈13⌉)"));
        QCOMPARE(textOf(view, "AuspiciousCount"), QStringLiteral("7 / 11"));
        QCOMPARE(view.findChildren<QFrame*>(QStringLiteral("FactorRow")).size(), 11);
        QCOMPARE(child<QLabel>(view, "YoniVargaGuidance")->textFormat(), Qt::PlainText);

        // Eleven rows do not fit in 300 pixels: they scroll, the header stays outside the scrolled area.
        QTest::qWait(0);
        auto* scroll = child<QScrollArea>(view, "FactorScroll");
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        QVERIFY(!scroll->isAncestorOf(child<QWidget>(view, "FactorHeader")));
    }

    void aLanguageSwitchRefillsTheNakshatrasKeepingTheChoice() {
        VastuWorkspaceViewModel vm;
        VastuToolbar toolbar(&vm);
        auto* nakshatras = child<QComboBox>(toolbar, "NakshatraCombo");
        // The list counts from 0 and the request from 1, so index 4 is sent as nakshatra 5.
        nakshatras->setCurrentIndex(4);
        QCOMPARE(vm.ownerNakshatraIndex(), 4);
        // Refilling a combo box can move its current index for a moment. Requests made from here
        // on are checked below, so a passing index that leaked out as a request for another
        // nakshatra would fail the test; sending none is fine too.
        const qsizetype before = callsTo(*m_service, vastuPath).size();
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(nakshatras->currentIndex(), 4);
        QCOMPARE(nakshatras->currentText(), QStringLiteral("05. ") + LocalizationService::getNakshatraName(5));
        for (const WireCall& call : callsTo(*m_service, vastuPath).mid(before))
            QCOMPARE(vastuRequestOf(call).ownerNakshatra, 5);
        QCOMPARE(child<QComboBox>(toolbar, "AreaUnitCombo")->currentText(),
                 LocalizationService::getString(QStringLiteral("NvString.Vastu.Unit.SqFeet")));
    }
};

NV_TEST_CLASS(VastuViewsTest)
#include "VastuViewsTest.moc"
