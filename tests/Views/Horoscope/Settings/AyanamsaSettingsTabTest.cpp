/*
 * Drives the ayanamsa page of the settings window through its widgets and compares what is shown
 * with what the view model holds. The Standard and Kp sections share one naming pattern, so the
 * helpers build a widget's name from the section's prefix and a fixed ending. A test that needs
 * stored settings writes them to the renewed folder before opening the window, then picks rows or
 * types and reads the view model's settings back. The method row decides two things separately:
 * whether the offset can be edited and whether the sign is shown.
 */
#include "SettingsWindowFixture.h"

#include "Views/Controls/NumericStepper.h"

#include <QLineEdit>

using namespace nv;
using namespace nv::test;

namespace {

// "Kp" looks up "KpCustomOffsetGrid". isEnabled also answers false when a parent is disabled, so
// true means the grid can really be used.
bool offsetEnabled(const QWidget& window, const char* section) {
    return child<QWidget>(window, (QLatin1String(section) + QLatin1String("CustomOffsetGrid")).toLatin1())
        ->isEnabled();
}

// isHidden reads the widget's own state, so the answer holds even while another tab is in front;
// isVisible would be false there.
bool signShown(const QWidget& window, const char* section) {
    const QByteArray label = QByteArray(section) + "SignLabel";
    const QByteArray box = QByteArray(section) + "SignComboBox";
    const bool shown = !child<QLabel>(window, label)->isHidden();
    // The label and its list must hide together. qFatal stops the whole run if they differ, so one
    // bool can stand for both.
    if (shown != !comboBox(window, box)->isHidden())
        qFatal("the sign label and list of %s disagree", section);
    return shown;
}

} // namespace

class AyanamsaSettingsTabTest : public QObject {
    Q_OBJECT
    SettingsFolder m_folder;

private slots:
    void initTestCase() { startInEnglishAtNight(); }
    // Qt Test calls this before each test function and each data row, so nothing stored by one row
    // reaches the next.
    void init() { m_folder.renew(); }

    void freshSettings() {
        auto window = openSettingsWindow();
        QCOMPARE(comboBox(*window, "StandardMethodComboBox")->currentText(),
                 QStringLiteral("Chitra Paksha / Lahiri"));
        QCOMPARE(comboBox(*window, "StandardSignComboBox")->currentText(),
                 QStringLiteral("Greater than Lahiri"));
        QVERIFY(signShown(*window, "Standard"));
        QVERIFY(!offsetEnabled(*window, "Standard"));
        // The stepper's value is optional, so an empty stepper fails here just as a wrong number
        // would.
        QCOMPARE(child<ui::NumericStepper>(*window, "StandardDegrees")->value(), std::optional<Decimal>(0));
        QCOMPARE(comboBox(*window, "KpMethodComboBox")->currentText(), QStringLiteral("Krishnamurti"));
        QVERIFY(!signShown(*window, "Kp"));
        QVERIFY(!offsetEnabled(*window, "Kp"));
        // Ten rows means indexes 0 to 9; the tests below pick methods by these positions, such as
        // 7 for the custom one.
        QCOMPARE(comboBox(*window, "KpMethodComboBox")->count(), 10);
    }

    void customEnablesOnlyItsOwnSection_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("other");
        QTest::newRow("standard") << "Standard"
                                  << "Kp";
        QTest::newRow("kp") << "Kp"
                            << "Standard";
    }
    // Row 7 is picked in one section while the other keeps its default method, whose offset must
    // stay disabled.
    void customEnablesOnlyItsOwnSection() {
        QFETCH(QString, section);
        QFETCH(QString, other);
        auto window = openSettingsWindow();
        comboBox(*window, (section + QLatin1String("MethodComboBox")).toLatin1())->setCurrentIndex(7);
        QVERIFY(offsetEnabled(*window, section.toLatin1()));
        QVERIFY(signShown(*window, section.toLatin1()));
        QVERIFY(!offsetEnabled(*window, other.toLatin1()));
    }

    // Shows that the sign and the offset do not go together: Raman, stored as 3, shows the sign
    // but keeps the offset disabled.
    void ramanShowsTheSignWithTheOffsetDisabled() {
        auto window = openSettingsWindow();
        QComboBox* method = comboBox(*window, "KpMethodComboBox");
        method->setCurrentIndex(method->findText(QStringLiteral("Raman")));
        QVERIFY(signShown(*window, "Kp"));
        QVERIFY(!offsetEnabled(*window, "Kp"));
        QCOMPARE(window->viewModel()->settings().ayanamsa.kpMethod, 3);
    }

    // Stores a custom offset, leaves the custom method and comes back. Hiding the sign must not
    // clear the numbers behind it, or the user's own offset would be lost by looking at another
    // method.
    void hidingTheSignKeepsTheStoredSignAndOffset() {
        HoroscopeSettings s;
        s.ayanamsa.standardMethod = 7;
        s.ayanamsa.standardSign = 1;
        s.ayanamsa.standardDegrees = 23;
        s.ayanamsa.standardMinutes = 5;
        s.ayanamsa.standardSeconds = 9;
        SettingsFolder::store(s);
        auto window = openSettingsWindow();
        QCOMPARE(comboBox(*window, "StandardSignComboBox")->currentText(),
                 QStringLiteral("Less than Lahiri"));
        QCOMPARE(child<ui::NumericStepper>(*window, "StandardDegrees")->value(), std::optional<Decimal>(23));
        QComboBox* method = comboBox(*window, "StandardMethodComboBox");
        // This row is method 6, which hides the sign; the stored sign 1 and the 23 degrees must
        // outlive it.
        method->setCurrentIndex(method->findText(QStringLiteral("Sayan (Tropical)")));
        QVERIFY(!signShown(*window, "Standard"));
        const AyanamsaSettings& a = window->viewModel()->settings().ayanamsa;
        QCOMPARE(a.standardMethod, 6);
        QCOMPARE(a.standardSign, 1);
        QCOMPARE(a.standardDegrees, 23.0);
        QCOMPARE(a.standardSeconds, 9.0);
        // Back on row 7 the sign list must still stand on row 1, not on its first row.
        method->setCurrentIndex(7);
        QVERIFY(signShown(*window, "Standard"));
        QCOMPARE(comboBox(*window, "StandardSignComboBox")->currentIndex(), 1);
    }

    void theSteppersWriteTheOffsetWithinTheirBounds() {
        auto window = openSettingsWindow();
        // The custom method enables the grid first, since a disabled stepper takes no typed keys.
        comboBox(*window, "KpMethodComboBox")->setCurrentIndex(7);
        auto* minutes = child<ui::NumericStepper>(*window, "KpMinutes");
        // 75 is above the upper bound and is brought down to 59 once Return commits the text.
        minutes->textBox()->setText(QStringLiteral("75"));
        QTest::keyClick(minutes->textBox(), Qt::Key_Return);
        QCOMPARE(window->viewModel()->settings().ayanamsa.kpMinutes, 59.0);
        child<ui::NumericStepper>(*window, "KpDegrees")->stepUp();
        QCOMPARE(window->viewModel()->settings().ayanamsa.kpDegrees, 1.0);
    }
};

NV_TEST_CLASS(AyanamsaSettingsTabTest)
#include "AyanamsaSettingsTabTest.moc"
