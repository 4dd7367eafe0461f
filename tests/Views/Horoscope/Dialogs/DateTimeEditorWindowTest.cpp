/*
 * Checks a date and time dialog together with its view model and the numeric fields it holds.
 * Apart from the language test, each test starts from the same leap-day moment, attaches the view
 * model, changes one side and reads the other. The view model is declared before the dialog, so it
 * is destroyed after it. The language is shared state, set again before each test.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "ViewModels/DateTime/DateTimeEditorViewModel.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/DateTimeEditorWindow.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace nv;
using nv::ui::DateTimeEditorViewModel;
using nv::ui::DateTimeEditorWindow;
using nv::ui::NumericStepper;

namespace {

// The order matches the arguments of DateTime::fromParts, and the lists compared with shown() rely
// on it.
const char* const fieldNames[] = {"NumYear", "NumMonth", "NumDay", "NumHour", "NumMinute", "NumSecond"};

// An empty field is listed as -1, so a cleared second makes the last entry -1.
QList<int> shown(const DateTimeEditorWindow& dialog) {
    QList<int> values;
    for (const char* name : fieldNames)
        values << dialog.findChild<NumericStepper*>(QLatin1String(name))->shownWhole().value_or(-1);
    return values;
}

// The focus event is sent straight to the box, so the commit does not depend on the window really
// having focus. sendEvent delivers it before returning, which lets the event live on the stack and
// the caller check the view model at once.
void type(DateTimeEditorWindow& dialog, const char* name, const QString& text) {
    QLineEdit* box = dialog.findChild<NumericStepper*>(QLatin1String(name))->textBox();
    box->setText(text);
    // Leaving the box commits it (Enter would also press OK).
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &leave);
}

// The result can be dereferenced because 2024 is a leap year. Starting on 29 February makes a
// change of year alone enough to give a day that does not exist.
DateTime leapDay() {
    return *DateTime::fromParts(2024, 2, 29, 10, 15, 30);
}

} // namespace

// The one moment editor: its fields follow the view model both ways, OK and Enter accept, Cancel and
// Escape reject, and the view model keeps what was typed either way.
class DateTimeEditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and data row, so a language test that stops halfway cannot
    // leave its language to the next one.
    void init() { LocalizationService::apply(QStringLiteral("en")); }

    void showsTheMomentAndOkYieldsTheResolvedValue() {
        DateTimeEditorViewModel vm(leapDay());
        DateTimeEditorWindow dialog;
        dialog.setViewModel(&vm);
        QCOMPARE(dialog.size(), QSize(380, 230));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(shown(dialog), QList<int>({2024, 2, 29, 10, 15, 30}));

        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.open();
        type(dialog, "NumYear", QStringLiteral("2023"));
        // The year arrives when the field is left, before OK is pressed.
        QCOMPARE(vm.year(), std::optional<Decimal>(2023));
        dialog.findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        // 2023 has no 29 February, so the typed year 2023 with day 29 resolves to the 28th and the
        // time stays as it was.
        QCOMPARE(vm.value(), *DateTime::fromParts(2023, 2, 28, 10, 15, 30));
    }

    void cancelKeepsWhatWasTyped() {
        DateTimeEditorViewModel vm(leapDay());
        DateTimeEditorWindow dialog;
        dialog.setViewModel(&vm);
        dialog.open();
        type(dialog, "NumHour", QStringLiteral("45"));
        dialog.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The field's bound is 23, and the view model holds what the field took.
        QCOMPARE(vm.hour(), std::optional<Decimal>(23));
        // The typed 45 became 23 in the field, and that hour remains in the value although the
        // dialog was rejected.
        QCOMPARE(vm.value(), *DateTime::fromParts(2024, 2, 29, 23, 15, 30));
    }

    void aViewModelChangeShowsInTheFields() {
        DateTimeEditorViewModel vm(leapDay());
        DateTimeEditorWindow dialog;
        dialog.setViewModel(&vm);
        // These changes come after the view model is attached, so they show that the fields follow
        // it and are not just filled once.
        vm.setMinute(Decimal(7));
        vm.setSecond(std::nullopt);
        QCOMPARE(shown(dialog), QList<int>({2024, 2, 29, 10, 7, -1}));
    }

    void keysPressTheButtons_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter presses OK") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Escape presses Cancel") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void keysPressTheButtons() {
        QFETCH(int, key);
        QFETCH(int, result);
        DateTimeEditorViewModel vm(leapDay());
        DateTimeEditorWindow dialog;
        dialog.setViewModel(&vm);
        QPushButton* pressed =
            dialog.findChild<QPushButton*>(result == QDialog::Accepted ? "OkButton" : "CancelButton");
        // Counting clicks shows that the key goes through the button. The result alone would not,
        // since a QDialog rejects on Escape by itself.
        QSignalSpy clicks(pressed, &QPushButton::clicked);
        dialog.open();
        QTest::keyClick(&dialog, Qt::Key(key));
        QCOMPARE(clicks.size(), 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
    }

    void aLanguageSwitchRelabelsTheOpenDialog() {
        DateTimeEditorWindow dialog;
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("OkButton"));
        LocalizationService::apply(QStringLiteral("si-LK"));
        // The same pointer before and after shows that the button is relabelled in place and not
        // rebuilt.
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("OkButton")), ok);
        QCOMPARE(ok->text(), LocalizationService::getString(QStringLiteral("NvString.Action.Ok")));
        QCOMPARE(dialog.windowTitle(),
                 LocalizationService::getString(QStringLiteral("NvString.Dialog.DateTimeEditor.Title")));
        LocalizationService::apply(QStringLiteral("en"));
        // Compared with a literal, so the check does not lean on the lookup that supplied the
        // expected text above.
        QCOMPARE(ok->text(), QStringLiteral("OK"));
    }
};

NV_TEST_CLASS(DateTimeEditorWindowTest)
#include "DateTimeEditorWindowTest.moc"
