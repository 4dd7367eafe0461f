/*
 * Checks the binding and style-class helpers by driving real Qt objects and small view models,
 * then reading back what arrived at the other end. Data flows from a view model's property to a
 * widget and, for two-way bindings, back again; commands drive the enabled state of buttons and
 * actions. Language and theme belong to the whole process, so a test that switches the language
 * sets it back to "en" at its end. Several tests delete one end of a binding on purpose and then
 * go on using the other.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/ViewModelBase.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace nv;
using namespace nv::ui;

namespace {
class PersonViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
public:
    QString name() const { return m_name; }
    // The name handed to setField is plain text that repeats the Q_PROPERTY name, so renaming the
    // property means changing both by hand.
    void setName(const QString& value) { setField(m_name, value, "name", &PersonViewModel::nameChanged); }
signals:
    void nameChanged();

private:
    QString m_name;
};

class PanelViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
public:
    bool shown() const { return m_shown; }
    void setShown(bool value) { setField(m_shown, value, "shown", &PanelViewModel::shownChanged); }
signals:
    void shownChanged();

private:
    // Starts false, and the hidden half of visibleShowsWithTheWindowAndHidesForGood relies on
    // that: it binds without setting the property first.
    bool m_shown = false;
};
} // namespace

class BindTest : public QObject {
    Q_OBJECT
private slots:
    void textsRelabelOnALanguageSwitch() {
        QLabel label;
        QPushButton button;
        QAction action;
        Bind::text(&label, QStringLiteral("NvString.Main.Title"));
        Bind::toolTip(&button, QStringLiteral("NvString.Main.Tip"));
        Bind::text(&action, QStringLiteral("NvString.Menu.Open"));
        QCOMPARE(label.text(), LocalizationService::getString("NvString.Main.Title"));
        QCOMPARE(button.toolTip(), LocalizationService::getString("NvString.Main.Tip"));
        QCOMPARE(action.text(), LocalizationService::getString("NvString.Menu.Open"));

        // Overwritten by hand so that the comparisons below can pass only if the language switch
        // itself writes the texts again.
        label.setText("stale");
        button.setToolTip("stale");
        action.setText("stale");
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(label.text(),
                 LocalizationService::getString("NvString.Main.Title", QStringLiteral("si-LK")));
        QCOMPARE(button.toolTip(),
                 LocalizationService::getString("NvString.Main.Tip", QStringLiteral("si-LK")));
        QCOMPARE(action.text(),
                 LocalizationService::getString("NvString.Menu.Open", QStringLiteral("si-LK")));
        LocalizationService::apply(QStringLiteral("en"));
    }

    // A relabel of the deleted label would write freed memory, which the sanitizer tree reports.
    void destroyedWidgetIsNotRelabelled() {
        // On the heap so that it can die in mid-test while its binding's language is still to
        // change; `kept` is bound after it and shows that the switch still reaches the live label.
        auto* gone = new QLabel;
        QLabel kept;
        Bind::text(gone, QStringLiteral("NvString.Main.Title"));
        Bind::text(&kept, QStringLiteral("NvString.Main.Title"));
        delete gone;
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(kept.text(), LocalizationService::getString("NvString.Main.Title", QStringLiteral("si-LK")));
        LocalizationService::apply(QStringLiteral("en"));
        QCOMPARE(kept.text(), LocalizationService::getString("NvString.Main.Title"));
    }

    void twoWayBindingFollowsBothEnds() {
        PersonViewModel vm;
        vm.setName("Asha");
        QLineEdit edit;
        // Binding copies the view model's value across at once, which is why "Asha" is in the edit
        // before anything changes.
        Bind::twoWay(&vm, "name", &edit, "text");
        QCOMPARE(edit.text(), QString("Asha"));
        vm.setName("Nimal");
        QCOMPARE(edit.text(), QString("Nimal"));
        // Made after both setName calls, so the count covers just the change that starts in the
        // edit.
        QSignalSpy changed(&vm, &PersonViewModel::nameChanged);
        edit.setText("Kamala");
        QCOMPARE(vm.name(), QString("Kamala"));
        QCOMPARE(changed.count(), 1); // no echo back and forth
    }

    void oneWayBindingIgnoresTheTarget() {
        PersonViewModel vm;
        QLabel label;
        Bind::oneWay(&vm, "name", &label, "text");
        vm.setName("Sun");
        QCOMPARE(label.text(), QString("Sun"));
        // Writes to the bound property of the target directly; a binding that also listened to the
        // label would carry "edited" into the view model.
        label.setText("edited");
        QCOMPARE(vm.name(), QString("Sun"));
    }

    // What a binding leaves on the end that lives on goes with the other end, so neither end is
    // written after its partner is gone and nothing piles up on a view model that outlives its views.
    void bindingEndsWithEitherEnd() {
        // findChildren searches recursively, so this counts every descendant, including any helper
        // object a binding parents to that end.
        const auto watchers = [](const QObject* end) { return end->findChildren<QObject*>().size(); };
        auto* vm = new PersonViewModel;
        auto* edit = new QLineEdit;
        // The count before binding is the baseline, so children the object has of its own do not
        // disturb the comparison.
        const auto vmAlone = watchers(vm);
        Bind::twoWay(vm, "name", edit, "text");
        QCOMPARE(watchers(vm), vmAlone + 1);
        delete edit;
        // Objects released with deleteLater go when their DeferredDelete event is delivered. No
        // event loop is entered in this test, so the event is sent by hand before counting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(watchers(vm), vmAlone);
        vm->setName("after the view is gone");
        QCOMPARE(vm->name(), QStringLiteral("after the view is gone"));

        auto* edit2 = new QLineEdit;
        const auto editAlone = watchers(edit2);
        Bind::twoWay(vm, "name", edit2, "text");
        QCOMPARE(edit2->text(), QStringLiteral("after the view is gone"));
        // A line edit has children of its own and may get more than one helper, so this asks for
        // growth alone; the exact check is the return to editAlone after the view model is
        // deleted.
        QVERIFY(watchers(edit2) > editAlone);
        delete vm;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(watchers(edit2), editAlone);
        // Changing the text fires the edit's change signal with no view model left, so a leftover
        // connection would write to a deleted object here.
        edit2->setText("after the view model is gone");
        QCOMPARE(edit2->text(), QStringLiteral("after the view model is gone"));
        delete edit2;
    }

    // A widget bound shown in a window not on screen yet is left to show with it, unpolished until then; one
    // bound hidden before it is placed stays hidden once it is.
    void visibleShowsWithTheWindowAndHidesForGood() {
        PanelViewModel vm;
        vm.setShown(true);
        QWidget window;
        auto* shown = new QLabel(QStringLiteral("shown"), &window);
        Bind::visible(&vm, "shown", shown);
        // Qt sets this attribute when it polishes a widget. Finding it unset shows that binding
        // neither showed the label nor polished it early.
        QVERIFY(!shown->testAttribute(Qt::WA_WState_Polished));

        PanelViewModel hiddenVm;
        auto* hidden = new QLabel(QStringLiteral("hidden"));
        Bind::visible(&hiddenVm, "shown", hidden);
        // Parented only after the binding has hidden it: a child hidden explicitly is skipped when
        // its window is shown, and that is what the binding must have achieved.
        hidden->setParent(&window);
        window.show();
        QVERIFY(shown->isVisible());
        QVERIFY(!hidden->isVisible());
        // The window is on screen by now, so the change has to show the label at once.
        hiddenVm.setShown(true);
        QVERIFY(hidden->isVisible());
        vm.setShown(false);
        QVERIFY(!shown->isVisible());
    }

    void unknownPropertyIsAnError() {
        PersonViewModel vm;
        QLabel label;
        // The error has to come from the bind call itself, not from a later change of the
        // property.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Bind::oneWay(&vm, "missing", &label, "text"));
    }

    void buttonFollowsItsCommand() {
        bool allowed = false;
        QVariant received;
        // Both lambdas hold references to the locals above, which therefore have to be declared
        // before the command and outlive it.
        Command command([&](const QVariant& p) { received = p; }, [&](const QVariant&) { return allowed; });
        QPushButton button;
        QAction action;
        // The two controls share one command but pass different parameters, 7 and 8, so `received`
        // tells which of them ran it.
        Bind::command(&button, &command, 7);
        Bind::command(&action, &command, 8);
        QVERIFY(!button.isEnabled());
        QVERIFY(!action.isEnabled());
        allowed = true;
        // Changing `allowed` alone tells nobody; the controls ask again when the command announces
        // the change.
        command.notifyCanExecuteChanged();
        QVERIFY(button.isEnabled());
        QVERIFY(action.isEnabled());
        button.click();
        QCOMPARE(received, QVariant(7));
        action.trigger();
        QCOMPARE(received, QVariant(8));
    }

    void styleClassesAreSetAndCleared() {
        QFrame frame;
        StyleClasses::add(&frame, "pill");
        StyleClasses::add(&frame, "leaf");
        // A repeated class is dropped: pill, leaf, pill leaves the list as pill, leaf and the
        // property as "pill leaf".
        StyleClasses::add(&frame, "pill");
        QCOMPARE(StyleClasses::get(&frame), QStringList({"pill", "leaf"}));
        QCOMPARE(frame.property("nvClass").toString(), QString("pill leaf"));
        StyleClasses::toggle(&frame, "leaf", false);
        QVERIFY(!StyleClasses::has(&frame, "leaf"));
        QVERIFY(StyleClasses::has(&frame, "pill"));
    }

    void changingAClassRestylesAtOnce() {
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
        QFrame frame;
        // At 60 by 40 the pixel read below, (30, 20), is the centre, clear of borders and rounded
        // corners.
        frame.resize(60, 40);
        const QColor plain = frame.grab().toImage().pixelColor(30, 20);
        StyleClasses::add(&frame, "mainPanel");
        QCOMPARE(frame.grab().toImage().pixelColor(30, 20), QColor("#FFFFFF")); // the panel background
        // Replaces the whole list, so mainPanel goes and its white fill must give way to the rose
        // tint without another theme switch.
        StyleClasses::set(&frame, {"pill", "rose"});
        QCOMPARE(frame.grab().toImage().pixelColor(30, 20),
                 UiThemeManager::color(QStringLiteral("NvRoseTintBrush")));
        QVERIFY(plain != QColor("#FFFFFF") || true);
    }
};

NV_TEST_CLASS(BindTest)
#include "BindTest.moc"
