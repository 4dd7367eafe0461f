/*
 * Checks a prompt that gives one whole number or nothing. Cases build the dialog through
 * agePrompt(), change its value input directly or by key, close it and read value(), which stays
 * empty unless the dialog was accepted with a number in the field. The language is set again
 * before each case because one of them switches it.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/NumberPromptWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

using nv::Decimal;
using nv::ui::NumberPromptWindow;

namespace {

// The braces build the dialog directly in the caller's variable, which is needed because a QWidget
// can be neither copied nor moved. An exception from the constructor passes straight through to
// the caller.
NumberPromptWindow agePrompt(int minimum, int maximum, int initial) {
    return {QStringLiteral("NvString.TathKala.AnnualChart"),
            QStringLiteral("NvString.TathKala.Varshapala.AgePrompt"), minimum, maximum, initial};
}

} // namespace

// The prompt for one whole number: bounded start, rounding on OK, and the ways out that give nothing.
class NumberPromptWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { nv::LocalizationService::apply(QStringLiteral("en")); }

    void okGivesTheRoundedNumberWithinTheBounds_data() {
        QTest::addColumn<int>("initial");
        QTest::addColumn<QString>("typed"); // "-": left as it starts; "": emptied
        QTest::addColumn<int>("shown");
        QTest::addColumn<QVariant>("result");
        QTest::newRow("initial below the bounds starts at the minimum") << 0 << "-" << 1 << QVariant(1);
        QTest::newRow("initial above the bounds starts at the maximum") << 300 << "-" << 120 << QVariant(120);
        // Halves go to the even neighbour: 2.5 lies between 2 and 3 and gives 2, while 3.5 gives
        // 4.
        QTest::newRow("2.5 goes to the even 2") << 34 << "2.5" << 34 << QVariant(2);
        QTest::newRow("3.5 goes to the even 4") << 34 << "3.5" << 34 << QVariant(4);
        // Rounding the half up would give 121, one past the maximum; rounding to even gives 120.
        QTest::newRow("120.5 rounds to 120, not past the maximum") << 34 << "120.5" << 34 << QVariant(120);
        QTest::newRow("a value set past the bounds is clamped again") << 34 << "500" << 34 << QVariant(120);
        QTest::newRow("an empty field gives nothing") << 34 << "" << 34 << QVariant();
    }
    // The starting value is compared before anything is set, which keeps the clamping on opening
    // apart from the clamping on OK.
    void okGivesTheRoundedNumberWithinTheBounds() {
        QFETCH(int, initial);
        QFETCH(QString, typed);
        QFETCH(int, shown);
        QFETCH(QVariant, result);
        NumberPromptWindow dialog = agePrompt(1, 120, initial);
        QCOMPARE(dialog.valueInput()->value(), std::optional<Decimal>(shown));
        if (typed.isEmpty())
            dialog.valueInput()->setValue(std::nullopt);
        else if (typed != QLatin1String("-"))
            dialog.valueInput()->setValue(*Decimal::parse(typed));
        dialog.findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
        // An empty field is accepted too, so Accepted alone does not promise a number; a caller
        // has to look at value().
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.value(), result.isValid() ? std::optional<int>(result.toInt()) : std::nullopt);
    }

    void titleAndPromptComeFromTheKeys() {
        NumberPromptWindow dialog = agePrompt(1, 120, 5);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Varshapala Chart"));
        QCOMPARE(dialog.promptText()->text(),
                 QStringLiteral("Age (the N-th solar return after birth, 1–120):"));
        nv::LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Varshapala Chart")); // taken once

        // An empty key gives an empty prompt, while a key that has no string shows the key itself.
        NumberPromptWindow noPrompt(QStringLiteral("NvString.TathKala.AnnualChart"), QString(), 0, 9, 0);
        QCOMPARE(noPrompt.promptText()->text(), QString());
        NumberPromptWindow missing(QStringLiteral("NvString.TathKala.AnnualChart"),
                                   QStringLiteral("NvString.No.Such"), 0, 9, 0);
        QCOMPARE(missing.promptText()->text(), QStringLiteral("NvString.No.Such"));
    }

    void enterAcceptsAndEscapeGivesNothing() {
        NumberPromptWindow enter = agePrompt(1, 120, 7);
        enter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&enter));
        // The key goes to the inner text box, as when a user is typing, and must still accept the
        // dialog.
        QTest::keyClick(enter.valueInput()->textBox(), Qt::Key_Return);
        QCOMPARE(enter.value(), std::optional<int>(7));

        NumberPromptWindow escape = agePrompt(1, 120, 7);
        escape.show();
        QVERIFY(QTest::qWaitForWindowExposed(&escape));
        QTest::keyClick(escape.valueInput()->textBox(), Qt::Key_Escape);
        QVERIFY(!escape.isVisible());
        QCOMPARE(escape.value(), std::nullopt);
    }

    // No number lies between 5 and 4, so construction throws instead of giving a prompt that can't
    // be answered.
    void minimumAboveMaximumIsRefused() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, agePrompt(5, 4, 4));
    }
};

NV_TEST_CLASS(NumberPromptWindowTest)
#include "NumberPromptWindowTest.moc"
