/*
 * Drives a NumericStepper through its text box, its two buttons, the arrow keys and its setters,
 * and compares the value it holds with the text it shows. The two can differ: the value keeps its
 * exact decimals while the text is rounded by the format string. Typed text becomes the value on
 * Return or when focus leaves the box, and is then held to the bounds; a value set from code is
 * stored as given. Signal spies are attached after the starting value is set wherever a test must
 * count just the changes that follow.
 */
#include "NvTest.h"

#include "Services/Ui/UiThemeManager.h"
#include "Views/Controls/NumericStepper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace nv;
using namespace nv::ui;

namespace {
// The text must be one that Decimal::parse accepts, because the result is dereferenced unchecked.
// Going through text keeps numbers such as 12.7 exact, which a double literal could not.
Decimal dec(const QString& text) {
    return *Decimal::parse(text);
}

// The data columns hold strings, so the word "none" stands in them for a stepper without a value.
std::optional<Decimal> optionalDec(const QString& text) {
    return text == QLatin1String("none") ? std::nullopt : std::optional<Decimal>(dec(text));
}

/// A window that records the key presses that reach it.
class KeyWindow : public QWidget {
public:
    QList<int> keys;

protected:
    // A key press goes on to the parent only when the child leaves it unaccepted, so this list
    // shows which keys the stepper let through. The base class is not called, and the event stops
    // here.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// Replaces the whole text at once, then commits it with Return. Without the key press the stepper
// would still hold its earlier value.
void typeAndCommit(NumericStepper& stepper, const QString& text) {
    stepper.textBox()->setText(text);
    QTest::keyClick(stepper.textBox(), Qt::Key_Return);
}
} // namespace

// Each test builds its own steppers, so nothing but the application's theme carries over from one
// to the next. A slot with a matching _data slot runs once for each row.
class NumericStepperTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots, so the widths and texts they check are produced under one
    // theme and one text scale.
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }

    // "typed" is what is entered and committed; "value" and "shown" are then checked apart,
    // because rounding touches just the text. In the first row 12.7 lies within 0 to 59 and is
    // stored unchanged, while F0 shows it as 13.
    void typedText_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");

        QTest::newRow("12.7 is kept exactly and shown rounded") << "F0"
                                                                << "0"
                                                                << "59"
                                                                << "none"
                                                                << "12.7"
                                                                << "12.7"
                                                                << "13";
        // A commit pulls the number to the nearer bound: 75 becomes 59, and -3 in the next row
        // becomes 0. Setting a value from code does not do this, as
        // valueBelowMinimumStaysUntilStepped shows.
        QTest::newRow("75 above the maximum gives the maximum") << "F0"
                                                                << "0"
                                                                << "59"
                                                                << "10"
                                                                << "75"
                                                                << "59"
                                                                << "59";
        QTest::newRow("below the minimum gives the minimum") << "F0"
                                                             << "0"
                                                             << "59"
                                                             << "10"
                                                             << "-3"
                                                             << "0"
                                                             << "0";
        // Text that is no number changes nothing, but the box is still rewritten from the held
        // value, so "abc" does not stay on screen.
        QTest::newRow("letters leave the value and show it again") << "F0"
                                                                   << "0"
                                                                   << "59"
                                                                   << "5"
                                                                   << "abc"
                                                                   << "5"
                                                                   << "5";
        // Clearing the box is not a way to remove the value: the 5 comes back. A stepper is
        // emptied from code, with an empty optional or an invalid QVariant.
        QTest::newRow("cleared text leaves the value") << "F0"
                                                       << "0"
                                                       << "59"
                                                       << "5"
                                                       << ""
                                                       << "5"
                                                       << "5";
        QTest::newRow("letters on an empty field keep it empty") << "F0"
                                                                 << "0"
                                                                 << "59"
                                                                 << "none"
                                                                 << "abc"
                                                                 << "none"
                                                                 << "";
        // The comma is accepted on input but not written back, since the format has no grouping.
        // The wide bounds keep 1234.5 from being clamped, which would hide how it was parsed.
        QTest::newRow("English group separator") << "0.##"
                                                 << "-100000"
                                                 << "100000"
                                                 << "none"
                                                 << "1,234.5"
                                                 << "1234.5"
                                                 << "1234.5";
        QTest::newRow("white space around") << "0.##"
                                            << "-14"
                                            << "14"
                                            << "none"
                                            << "  5.25 "
                                            << "5.25"
                                            << "5.25";
        // The maximum of 5000 leaves room for 1000, so if the exponent were read the value would
        // turn into 1000. Staying at 7 therefore shows that the text was refused, not clamped.
        QTest::newRow("exponent is not a number here") << "F0"
                                                       << "0"
                                                       << "5000"
                                                       << "7"
                                                       << "1e3"
                                                       << "7"
                                                       << "7";
    }
    void typedText() {
        QFETCH(QString, format);
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QString, initial);
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        NumericStepper stepper;
        // Format and bounds are in place before the starting value and the typed text, so the
        // commit meets the complete setup of the row.
        stepper.setFormatString(format);
        stepper.setMinimum(dec(minimum));
        stepper.setMaximum(dec(maximum));
        stepper.setValue(optionalDec(initial));
        typeAndCommit(stepper, typed);
        QCOMPARE(stepper.value(), optionalDec(value));
        QCOMPARE(stepper.textBox()->text(), shown);
    }

    void typingDoesNotChangeTheValueUntilCommitted() {
        NumericStepper stepper;
        stepper.setValue(Decimal(3));
        // Attached after the starting value is set, so the change to 3 is not counted.
        QSignalSpy changed(&stepper, &NumericStepper::valueChanged);
        QTest::keyClicks(stepper.textBox(), "4");
        QCOMPARE(stepper.value(), std::optional<Decimal>(Decimal(3)));
        QCOMPARE(changed.count(), 0);
    }

    // Stepping starts from the held 12.7 and not from the 13 on screen: 12.7 + 1 = 13.7, shown as
    // 14. The text alone could not tell this from 13 + 1, so the value is compared as well.
    void plusAfterTypedFraction() {
        NumericStepper stepper;
        stepper.setMinimum(0);
        stepper.setMaximum(59);
        typeAndCommit(stepper, "12.7");
        QTest::mouseClick(stepper.increaseButton(), Qt::LeftButton);
        QCOMPARE(stepper.value(), std::optional<Decimal>(dec("13.7")));
        QCOMPARE(stepper.textBox()->text(), QString("14"));
    }

    // With no value the minimum serves as the starting point. Up gives 10 + 2.5 = 12.5; down would
    // give 10 - 1 = 9, which is held at the minimum, so the first press on minus yields 10.
    void emptyValueStepsFromTheMinimum() {
        NumericStepper up;
        up.setMinimum(10);
        up.setMaximum(20);
        up.setIncrement(dec("2.5"));
        QTest::mouseClick(up.increaseButton(), Qt::LeftButton);
        QCOMPARE(up.value(), std::optional<Decimal>(dec("12.5")));

        NumericStepper down;
        down.setMinimum(10);
        down.setMaximum(20);
        QTest::mouseClick(down.decreaseButton(), Qt::LeftButton);
        QCOMPARE(down.value(), std::optional<Decimal>(Decimal(10)));
    }

    // 59 + 1 is held at 59, which equals the old value, so no signal is raised. The text box must
    // be rewritten even so, or the uncommitted word would stay beside an unchanged value.
    void atTheMaximumPlusRaisesNoChange() {
        NumericStepper stepper;
        stepper.setMinimum(0);
        stepper.setMaximum(59);
        stepper.setValue(Decimal(59));
        stepper.textBox()->setText("typed");
        QSignalSpy changed(&stepper, &NumericStepper::valueChanged);
        QTest::mouseClick(stepper.increaseButton(), Qt::LeftButton);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(stepper.value(), std::optional<Decimal>(Decimal(59)));
        QCOMPARE(stepper.textBox()->text(), QString("59")); // refreshed all the same
    }

    // Bounds are not applied to a value set from code, so 3 stays under a minimum of 10. A step up
    // adds the increment without lifting the result to the minimum: 3 + 1 = 4, not 10 or 11.
    void valueBelowMinimumStaysUntilStepped() {
        NumericStepper stepper;
        stepper.setMinimum(10);
        stepper.setMaximum(20);
        stepper.setValue(Decimal(3));
        QCOMPARE(stepper.value(), std::optional<Decimal>(Decimal(3)));
        QTest::mouseClick(stepper.increaseButton(), Qt::LeftButton);
        QCOMPARE(stepper.value(), std::optional<Decimal>(Decimal(4)));
    }

    // Equality is by number and not by digits written, so 1.50 after 1.5 raises nothing. An
    // invalid QVariant empties the stepper, which counts as the second change.
    void valueChangedOncePerChangeAndEqualValuesAreSilent() {
        NumericStepper stepper;
        QSignalSpy changed(&stepper, &NumericStepper::valueChanged);
        stepper.setValue(dec("1.5"));
        stepper.setValue(dec("1.50"));
        QCOMPARE(changed.count(), 1);
        stepper.setValueVariant(QVariant());
        QCOMPARE(stepper.value(), std::nullopt);
        QCOMPARE(changed.count(), 2);
    }

    // The arrow keys step the value, 5 to 6 and then down twice to 4, and are used up on the way.
    // Return commits the typed 8 and still travels on to the parent, so a window can act on Enter
    // after the value is up to date.
    void keysStepAndEnterReachesTheWindow() {
        KeyWindow window;
        auto* stepper = new NumericStepper(&window);
        new QVBoxLayout(&window);
        window.layout()->addWidget(stepper);
        stepper->setMinimum(0);
        stepper->setMaximum(10);
        stepper->setValue(Decimal(5));
        QTest::keyClick(stepper->textBox(), Qt::Key_Up);
        QCOMPARE(stepper->value(), std::optional<Decimal>(Decimal(6)));
        QTest::keyClick(stepper->textBox(), Qt::Key_Down);
        QTest::keyClick(stepper->textBox(), Qt::Key_Down);
        QCOMPARE(stepper->value(), std::optional<Decimal>(Decimal(4)));
        QVERIFY(window.keys.isEmpty()); // Up and Down are handled by the stepper

        stepper->textBox()->setText("8");
        QTest::keyClick(stepper->textBox(), Qt::Key_Return);
        QCOMPARE(stepper->value(), std::optional<Decimal>(Decimal(8)));
        QCOMPARE(window.keys, QList<int>({Qt::Key_Return}));
    }

    void leavingTheTextBoxCommits() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* stepper = new NumericStepper;
        auto* other = new QLineEdit;
        layout->addWidget(stepper);
        layout->addWidget(other);
        window.show();
        // Keyboard focus moves between widgets only within an active window, so the test waits for
        // activation before it sets focus. Without it the focus change that commits the text might
        // not come.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        stepper->textBox()->setFocus();
        QTRY_VERIFY(stepper->textBox()->hasFocus());
        QTest::keyClicks(stepper->textBox(), "42");
        // A value arriving while the user types does not overwrite the typed text.
        QSignalSpy changed(stepper, &NumericStepper::valueChanged);
        stepper->setValue(Decimal(7));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(stepper->textBox()->text(), QString("42"));
        // Moving the focus away commits the 42, which replaces the 7 set meanwhile. The comparison
        // is retried because focus events may arrive later.
        other->setFocus();
        QTRY_COMPARE(stepper->value(), std::optional<Decimal>(Decimal(42)));
    }

    // The expected widths are numbers for the theme set in initTestCase. Leaving one bound at its
    // default gives the same 50 as leaving both, while 0 to 59 needs just 31.
    void minimumWidthFollowsTheBounds_data() {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("width");
        QTest::newRow("0 to 59, F0") << "0"
                                     << "59"
                                     << "F0" << 31.0;
        QTest::newRow("-14 to 14, 0.##") << "-14"
                                         << "14"
                                         << "0.##" << 40.5;
        QTest::newRow("default bounds") << ""
                                        << ""
                                        << "F0" << 50.0;
        QTest::newRow("one default bound") << "0"
                                           << ""
                                           << "F0" << 50.0;
    }
    void minimumWidthFollowsTheBounds() {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QString, format);
        QFETCH(double, width);
        NumericStepper stepper;
        stepper.setFormatString(format);
        // An empty cell skips the setter, so the stepper keeps its own default for that bound.
        if (!minimum.isEmpty())
            stepper.setMinimum(dec(minimum));
        if (!maximum.isEmpty())
            stepper.setMaximum(dec(maximum));
        QCOMPARE(stepper.valueColumnMinWidth(), width);
        // The widget's minimum width is a whole number of pixels, so a column of 40.5 needs at
        // least 41.
        QVERIFY(stepper.textBox()->minimumWidth() >= width);
        // Value and increment do not change the width.
        stepper.setValue(Decimal(12345));
        stepper.setIncrement(100);
        QCOMPARE(stepper.valueColumnMinWidth(), width);
    }

    // The value is set once, so each later text comes from the format change alone. Under 0.## the
    // half in 2.345 goes up to 2.35, where rounding half to even would give 2.34. With no format,
    // the digits are shown in full.
    void formatChangeReformats() {
        NumericStepper stepper;
        stepper.setValue(dec("2.345"));
        QCOMPARE(stepper.textBox()->text(), QString("2"));
        stepper.setFormatString(QStringLiteral("0.##"));
        QCOMPARE(stepper.textBox()->text(), QString("2.35"));
        stepper.setFormatString(std::nullopt);
        QCOMPARE(stepper.textBox()->text(), QString("2.345"));
    }

    void holdingAButtonRepeats() {
        // The temporary stepper lives until the end of the whole comparison, so its button is
        // still valid when the delay is read.
        QCOMPARE(NumericStepper().increaseButton()->autoRepeatDelay(), 300);
        QCOMPARE(NumericStepper().increaseButton()->autoRepeatInterval(), 100);
        QWidget window;
        auto* stepper = new NumericStepper(&window);
        stepper->setMinimum(0);
        // A high maximum leaves room for many steps; at the bound a repeat would raise no change
        // and the list of times would stop growing.
        stepper->setMaximum(1000);
        stepper->setValue(Decimal(0));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QList<qint64> times;
        QElapsedTimer clock;
        // Connected after the value is set to 0, so the list holds just the changes made by the
        // held button.
        connect(stepper, &NumericStepper::valueChanged, stepper, [&] { times << clock.elapsed(); });
        clock.start();
        QTest::mousePress(stepper->increaseButton(), Qt::LeftButton);
        // 200 ms lies well inside the delay of 300 ms. An empty list here also shows that pressing
        // the button does not step by itself.
        QTest::qWait(200);
        QVERIFY2(times.isEmpty(), "no repeat before the delay");
        // Four steps are due at about 300, 400, 500 and 600 ms; the limit of 3000 ms leaves time
        // for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(times.size() >= 4, 3000);
        // Releasing the button can add one more step, which does no harm because the checks below
        // read the first four times.
        QTest::mouseRelease(stepper->increaseButton(), Qt::LeftButton);
        // Allows the timer to fire up to 20 ms ahead of the 300 ms delay.
        QVERIFY(times.first() >= 280);
        // Later repeats come about every 100 ms (the event loop may stretch a gap, never shrink it much).
        for (int i = 1; i < 4; ++i)
            QVERIFY2(times.at(i) - times.at(i - 1) >= 80,
                     qPrintable(QString::number(times.at(i) - times.at(i - 1))));
    }

    // Without a focus policy the buttons are passed over by Tab, so one press leaves the stepper's
    // text box for the next field. The decrease button is labelled with the minus sign U+2212, not
    // the ASCII hyphen.
    void tabSkipsTheButtons() {
        NumericStepper stepper;
        QCOMPARE(stepper.decreaseButton()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(stepper.increaseButton()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(stepper.decreaseButton()->text(), QString(QChar(0x2212)));
    }
};

NV_TEST_CLASS(NumericStepperTest)
#include "NumericStepperTest.moc"
