/*
 * Drives the dashboard edit strip with simulated clicks and checks both what it asks of its target
 * and what it then shows. Clicks run the target's commands; the target changes its state and
 * signals, and the strip reads the new state back. Most tests use a recording fake, while one uses
 * a dashboard view model. The editing tools are made when edit mode first starts, so tests that
 * need them set the target's edit mode before attaching it or click the start button first.
 */
#include "NvTest.h"
#include "StubDashboard.h"

#include "Models/Dashboard/LayoutFontScale.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Dashboard/DashboardEditTarget.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/DashboardEditStrip.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace nv;
using namespace nv::ui;

namespace {

/// A dashboard's edit members that record what the strip asks of them.
class FakeEditTarget : public QObject, public DashboardEditTarget {
    Q_OBJECT
    Q_PROPERTY(bool isEditMode READ isEditMode NOTIFY changed)
    Q_PROPERTY(bool isFontScaleExtraSmall READ isFontScaleExtraSmall NOTIFY changed)
    Q_PROPERTY(bool isFontScaleSmall READ isFontScaleSmall NOTIFY changed)
    Q_PROPERTY(bool isFontScaleMedium READ isFontScaleMedium NOTIFY changed)
    Q_PROPERTY(bool isFontScaleLarge READ isFontScaleLarge NOTIFY changed)
    Q_PROPERTY(bool isFontScaleExtraLarge READ isFontScaleExtraLarge NOTIFY changed)

public:
    bool editMode = false;
    /// Records the steps asked for but keeps its own.
    bool refuse = false;
    // Small is the starting step, which is why untouched strips are expected to have "S" checked.
    LayoutFontScale step = LayoutFontScale::Small;
    QList<LayoutFontScale> stepsAsked;
    QStringList ran;

    // Signals even when the value is the same; the command below compares first, so asking for the
    // current step stays silent.
    void setStep(LayoutFontScale value) {
        step = value;
        emit changed();
    }

    // The object whose properties and signal the strip binds to, here the fake itself. All the
    // properties share the one changed() signal, so any change makes each binding read again.
    QObject* editTargetObject() override { return this; }
    bool isEditMode() const override { return editMode; }
    bool isFontScaleExtraSmall() const override { return step == LayoutFontScale::ExtraSmall; }
    bool isFontScaleSmall() const override { return step == LayoutFontScale::Small; }
    bool isFontScaleMedium() const override { return step == LayoutFontScale::Medium; }
    bool isFontScaleLarge() const override { return step == LayoutFontScale::Large; }
    bool isFontScaleExtraLarge() const override { return step == LayoutFontScale::ExtraLarge; }

    Command* toggleEditModeCommand() override { return &m_toggle; }
    Command* setFontScaleCommand() override { return &m_setFontScale; }
    Command* addRowCommand() override { return recorder("addRow"); }
    Command* removeEmptyRowCommand() override { return recorder("removeEmptyRow"); }
    Command* addColumnCommand() override { return recorder("addColumn"); }
    Command* removeEmptyColumnCommand() override { return recorder("removeEmptyColumn"); }
    Command* saveLayoutCommand() override { return recorder("saveLayout"); }
    Command* discardLayoutCommand() override { return recorder("discardLayout"); }
    Command* resetLayoutCommand() override { return recorder("resetLayout"); }

signals:
    void changed();

private:
    // Makes the command on first request and finds it by object name afterwards, so repeated calls
    // return the same pointer. Being a child of the target is what lets findChildren see it, and
    // it is deleted with the target.
    Command* recorder(const QString& name) {
        for (Command* c : findChildren<Command*>())
            if (c->objectName() == name)
                return c;
        auto* c = new Command([this, name](const QVariant&) { ran << name; }, {}, this);
        c->setObjectName(name);
        return c;
    }

    // The flag flips before the signal goes out, because listeners read isEditMode() while
    // handling it.
    Command m_toggle{[this](const QVariant&) {
        editMode = !editMode;
        emit changed();
    }};
    Command m_setFontScale{[this](const QVariant& p) {
        // Recorded before the refusal and the comparison, so a test can tell a request that was
        // turned down or changed nothing from one never made.
        stepsAsked << p.value<LayoutFontScale>();
        if (!refuse && step != p.value<LayoutFontScale>())
            setStep(p.value<LayoutFontScale>());
    }};
};

/// A dashboard without an application to apply text sizes to.
class TestDashboard : public nv::test::StubDashboard {
protected:
    QApplication* runningApplication() const override { return nullptr; }
};

// Finds a radio by its visible label. Gives null if none matches, which includes a strip whose
// tools have not been made yet.
QRadioButton* radio(const DashboardEditStrip& strip, const QString& text) {
    for (QRadioButton* r : strip.fontScaleButtons())
        if (r->text() == text)
            return r;
    return nullptr;
}

// Returns all checked labels rather than the first, so that no radio checked, or two at once,
// fails the comparison.
QStringList checkedRadios(const DashboardEditStrip& strip) {
    QStringList checked;
    for (QRadioButton* r : strip.fontScaleButtons())
        if (r->isChecked())
            checked << r->text();
    return checked;
}

} // namespace

class DashboardEditStripTest : public QObject {
    Q_OBJECT
private slots:
    // The language is shared by the whole process, so it is set before and after each test; a test
    // that fails half-way through a switch leaves nothing to the next.
    void init() { LocalizationService::apply(QStringLiteral("en")); }
    void cleanup() { LocalizationService::apply(QStringLiteral("en")); }

    void theSwitchShowsTheToolsInEditMode() {
        FakeEditTarget target;
        DashboardEditStrip strip;
        strip.setTarget(&target);
        // isVisible() is true only for widgets whose window is shown, so the strip has to be shown
        // before the buttons can be compared.
        strip.show();
        QVERIFY(strip.startButton()->isVisible());
        QVERIFY(!strip.doneButton()->isVisible());
        QVERIFY(!strip.editTools()->isVisible());

        QTest::mouseClick(strip.startButton(), Qt::LeftButton);
        QVERIFY(target.editMode);
        QVERIFY(!strip.startButton()->isVisible());
        QVERIFY(strip.doneButton()->isVisible());
        QVERIFY(strip.editTools()->isVisible());
        QVERIFY(StyleClasses::has(strip.doneButton(), QStringLiteral("editToggleActive")));
        UiThemeManager::apply(qobject_cast<QApplication*>(QCoreApplication::instance()),
                              QStringLiteral("nv-light"));
        const QImage done = strip.doneButton()->grab().toImage();
        // Read at mid-width but 4 pixels from the top rather than at the centre, where the pixel
        // could fall on the button's text.
        const QColor fill = done.pixelColor(done.width() / 2, 4);
        // Either accent fill passes; what matters is that the active class gives the button an
        // accent colour.
        QVERIFY2(fill == UiThemeManager::color(QStringLiteral("NvAccentColor")) ||
                     fill == UiThemeManager::brush(QStringLiteral("NvAccentStrongBrush")).color(),
                 qPrintable(fill.name()));

        QTest::mouseClick(strip.doneButton(), Qt::LeftButton);
        QVERIFY(!target.editMode);
        QVERIFY(strip.startButton()->isVisible());
    }

    void theRadiosFollowTheTargetsStep() {
        FakeEditTarget target;
        // Set directly, without a signal: the target is not attached yet, and the strip reads the
        // state when it is.
        target.editMode = true;
        target.setStep(LayoutFontScale::ExtraSmall);
        DashboardEditStrip strip;
        strip.setTarget(&target);
        strip.show();
        QCOMPARE(checkedRadios(strip), QStringList({"XS"}));

        // The checked one again: asked again, and nothing changes.
        QTest::mouseClick(radio(strip, "XS"), Qt::LeftButton);
        // The target already has this step, so it records the request but sends no signal; the
        // radio has to stay checked without help from one.
        QCOMPARE(target.stepsAsked, QList<LayoutFontScale>({LayoutFontScale::ExtraSmall}));
        QCOMPARE(checkedRadios(strip), QStringList({"XS"}));

        QTest::mouseClick(radio(strip, "L"), Qt::LeftButton);
        QCOMPARE(target.stepsAsked.last(), LayoutFontScale::Large);
        QCOMPARE(checkedRadios(strip), QStringList({"L"}));
    }

    void bindsToADashboardViewModel() {
        TestDashboard dashboard;
        DashboardEditStrip strip;
        strip.setTarget(&dashboard);
        strip.show();
        QTest::mouseClick(strip.startButton(), Qt::LeftButton);
        QVERIFY(dashboard.isEditMode());
        QVERIFY(strip.editTools()->isVisible());
        // Nothing has set a step on this dashboard, so "S" is its own starting value as the strip
        // reads it.
        QCOMPARE(checkedRadios(strip), QStringList({"S"}));
        QTest::mouseClick(radio(strip, "XL"), Qt::LeftButton);
        QCOMPARE(dashboard.fontScale(), LayoutFontScale::ExtraLarge);
        QCOMPARE(checkedRadios(strip), QStringList({"XL"}));
    }

    void aStepTheTargetDoesNotTakeLeavesTheRadios() {
        FakeEditTarget target;
        target.editMode = true;
        target.refuse = true;
        DashboardEditStrip strip;
        strip.setTarget(&target);
        strip.show();
        // Clicking a radio makes Qt check it at once. The refusing target keeps Small and sends no
        // signal, so the strip itself has to put the check back on "S".
        QTest::mouseClick(radio(strip, "XL"), Qt::LeftButton);
        QCOMPARE(target.stepsAsked, QList<LayoutFontScale>({LayoutFontScale::ExtraLarge}));
        QCOMPARE(checkedRadios(strip), QStringList({"S"}));
    }

    void theCommandButtonsRunTheirCommands() {
        FakeEditTarget target;
        target.editMode = true;
        DashboardEditStrip strip;
        strip.setTarget(&target);
        strip.show();
        // findChildren lists siblings in the order they were added, so the recorded names also pin
        // the order in which the tools are made. The size radios are no QPushButtons and stay out
        // of the loop.
        for (QPushButton* b : strip.editTools()->findChildren<QPushButton*>())
            QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(target.ran, QStringList({"addRow", "removeEmptyRow", "addColumn", "removeEmptyColumn",
                                          "saveLayout", "discardLayout", "resetLayout"}));
    }

    void replacingTheTargetRebinds() {
        FakeEditTarget first;
        FakeEditTarget second;
        first.editMode = true;
        second.editMode = true;
        second.setStep(LayoutFontScale::Medium);
        DashboardEditStrip strip;
        strip.setTarget(&first);
        // Replaces a target that is already bound, so the first one's bindings must be dropped and
        // not just added to.
        strip.setTarget(&second);
        strip.show();
        QCOMPARE(checkedRadios(strip), QStringList({"M"}));

        // Makes the old target signal a new step; a binding left over from it would move the check
        // to "XL".
        first.setStep(LayoutFontScale::ExtraLarge);
        QCOMPARE(checkedRadios(strip), QStringList({"M"}));
        QTest::mouseClick(radio(strip, "XS"), Qt::LeftButton);
        // The click after the change reaches the second target alone, so the commands were rebound
        // along with the properties.
        QVERIFY(first.stepsAsked.isEmpty());
        QCOMPARE(second.stepsAsked, QList<LayoutFontScale>({LayoutFontScale::ExtraSmall}));
        QCOMPARE(checkedRadios(strip), QStringList({"XS"}));
    }

    void aTargetThatGoesAwayLeavesTheStartButtonDisabled() {
        // On the heap so that it can be deleted while the strip is still showing it.
        auto* target = new FakeEditTarget;
        target->editMode = true;
        DashboardEditStrip strip;
        strip.setTarget(target);
        strip.show();
        delete target;
        QVERIFY(!strip.target());
        // The target was in edit mode when it died, so the strip must leave that mode by itself:
        // no signal from the target tells it to.
        QVERIFY(strip.startButton()->isVisible());
        QVERIFY(!strip.startButton()->isEnabled());
        QVERIFY(!strip.editTools()->isVisible());
    }

    void aLanguageSwitchRelabelsEveryButtonAndTooltip() {
        FakeEditTarget target;
        target.editMode = true;
        DashboardEditStrip strip(DashboardEditStrip::Variant::Toolbar);
        strip.setTarget(&target);
        // Collected once and read again after the switch, so the same buttons must change their
        // texts in place; a strip that rebuilt them would not pass.
        QList<QPushButton*> buttons = strip.findChildren<QPushButton*>();
        // Seven command buttons plus start and done. The tools exist without a click because edit
        // mode was on before the target was set.
        QCOMPARE(buttons.size(), 9);
        QStringList english;
        for (QPushButton* b : buttons)
            english << b->text() + "|" + b->toolTip();
        QVERIFY(english.contains(QStringLiteral("+ Row|Add a new row (extends the grid downward)")));
        // Nothing after the bar means that this button has no tooltip.
        QVERIFY(english.contains(QStringLiteral("✓ Done|")));

        QLabel* font = strip.editTools()->findChild<QLabel*>();
        LocalizationService::apply(QStringLiteral("si-LK"));
        QStringList sinhala;
        for (QPushButton* b : buttons)
            sinhala << b->text() + "|" + b->toolTip();
        QVERIFY(sinhala.contains(QStringLiteral("+ පේළිය|නව පේළියක් එක් කරන්න (ජාලකය පහළට දිගු වේ)")));
        QVERIFY(sinhala.contains(QStringLiteral("✓ නිමයි|")));
        // Text and tooltip are compared as one string, so a button counts as relabelled when
        // either of the two changes.
        for (qsizetype i = 0; i < buttons.size(); ++i)
            QVERIFY2(sinhala.at(i) != english.at(i), qPrintable(english.at(i)));
        QCOMPARE(font->text(), QStringLiteral("අකුරු:"));
        LocalizationService::apply(QStringLiteral("en"));
        QCOMPARE(font->text(), QStringLiteral("Font:"));
    }

    void theToolsAreMadeWhenEditingFirstStarts() {
        // Made at once, the tools were restyled at every theme switch in sessions that never edit.
        FakeEditTarget target;
        DashboardEditStrip strip(DashboardEditStrip::Variant::Toolbar);
        strip.setTarget(&target);
        strip.show();
        QVERIFY(strip.editTools()->findChildren<QWidget*>().isEmpty());
        QVERIFY(strip.fontScaleButtons().isEmpty());
        // Start and done, the two buttons that do not wait for edit mode.
        QCOMPARE(strip.findChildren<QPushButton*>().size(), 2);

        // Made in the language of the moment, and bound to the target that was set before them.
        LocalizationService::apply(QStringLiteral("si-LK"));
        // This click both enters edit mode and makes the tools, so everything checked next was
        // built after the language had changed.
        QTest::mouseClick(strip.startButton(), Qt::LeftButton);
        QVERIFY(strip.editTools()->isVisible());
        QCOMPARE(strip.editTools()->findChild<QLabel*>()->text(), QStringLiteral("අකුරු:"));
        // One radio for each text size, from extra small to extra large.
        QCOMPARE(strip.fontScaleButtons().size(), 5);
        QCOMPARE(checkedRadios(strip), QStringList({"S"}));
        QTest::mouseClick(radio(strip, "L"), Qt::LeftButton);
        QCOMPARE(target.stepsAsked, QList<LayoutFontScale>({LayoutFontScale::Large}));
        QStringList tips;
        for (QPushButton* b : strip.editTools()->findChildren<QPushButton*>()) {
            QTest::mouseClick(b, Qt::LeftButton);
            // Buttons without a tooltip are passed over, so the list holds just real texts to
            // search.
            if (!b->toolTip().isEmpty())
                tips << b->toolTip();
        }
        QCOMPARE(target.ran, QStringList({"addRow", "removeEmptyRow", "addColumn", "removeEmptyColumn",
                                          "saveLayout", "discardLayout", "resetLayout"}));
        QVERIFY(tips.contains(QStringLiteral("නව පේළියක් එක් කරන්න (ජාලකය පහළට දිගු වේ)")));

        // Made once: leaving and entering again keeps the same tools.
        const QList<QWidget*> made = strip.editTools()->findChildren<QWidget*>();
        QTest::mouseClick(strip.doneButton(), Qt::LeftButton);
        QVERIFY(!strip.editTools()->isVisible());
        QTest::mouseClick(strip.startButton(), Qt::LeftButton);
        // Compares the widget pointers, so tools that were remade to look the same would fail.
        QCOMPARE(strip.editTools()->findChildren<QWidget*>(), made);
    }
};

NV_TEST_CLASS(DashboardEditStripTest)
#include "DashboardEditStripTest.moc"
