/*
 * Checks the horoscope toolbar on real widgets: its faces, menus, pickers, print request, texts,
 * Tab order, styling and wrapping. Most tests bind a toolbar to a MainHoroscopeViewModel, change
 * one of the two and read the other; those that count restyles or measure padding build it without
 * a model, under a window that carries the application's sheet. The model is declared before its
 * toolbar, so it is destroyed after it. Language and theme belong to the whole application:
 * cleanup restores the language, while a test that switches the theme puts it back through a scope
 * guard.
 */
#include "NvTest.h"

#include "MainChartFixture.h"

#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/AppStyleSheet.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/ChartInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Controls/DashboardEditStrip.h"
#include "Views/Horoscope/HoroscopeToolbar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

using namespace nv;
using namespace nv::test;
using nv::ui::HoroscopeToolbar;
using nv::ui::MainHoroscopeViewModel;

namespace {

// Counts the restyles each widget takes while it is watched, kept by address for widgets made meanwhile.
class RestyleCount final : public QObject {
public:
    // A filter on the application sees the events of every widget in this thread, so widgets made
    // after this point are counted without being registered.
    RestyleCount() { qApp->installEventFilter(this); }
    ~RestyleCount() override { qApp->removeEventFilter(this); }
    // Gives 0 for an object that was never restyled, and adds no entry for it.
    [[nodiscard]] int of(const QObject* object) const { return m_counts.value(object); }

protected:
    // Returning false lets each event go on to its widget, so counting changes nothing in what is
    // counted.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::StyleChange)
            ++m_counts[watched];
        return false;
    }

private:
    // The addresses are only keys and are never followed. An address can be used again after a
    // deletion, so ask only about widgets that are still alive.
    QHash<const QObject*, int> m_counts;
};

// The Tab stops after the toolbar, by text or name; hidden ones too unless `shownOnly`.
QStringList tabOrder(QWidget& toolbar, bool shownOnly) {
    QStringList order;
    // The focus chain is a ring, so walking it from the toolbar comes back to the toolbar, which
    // ends the loop and is not listed itself.
    for (QWidget* w = toolbar.nextInFocusChain(); w != &toolbar; w = w->nextInFocusChain()) {
        // isVisibleTo asks whether the widget would show if the toolbar did, so the answer does
        // not depend on the toolbar being on screen. Widgets that take focus by click alone are no
        // Tab stops and are left out.
        if ((shownOnly && !w->isVisibleTo(&toolbar)) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // Buttons are listed by what they show, so their entries change with the language; the
        // pickers are listed by object name, such as "DivisionPicker".
        const auto* button = qobject_cast<QAbstractButton*>(w);
        order << (button ? button->text() : w->objectName());
    }
    return order;
}

QStringList items(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class HoroscopeToolbarTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

private slots:
    void init() { m_service = installFakeCalc(); }
    void cleanup() {
        cancelWaitingCalls(*m_service);
        CalculationBoundary::reset();
        // Many tests compare English texts, so a test that ended early in another language must
        // not pass it on.
        nv::LocalizationUi::apply(QStringLiteral("en"));
    }

    // Edit mode outranks the tab: while editing, the normal face is hidden and the edit tools
    // show, whatever showMainTools says. Only without editing does showMainTools decide.
    void facesFollowMainToolsAndEditMode_data() {
        QTest::addColumn<bool>("showMainTools");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("normalFace");
        QTest::addColumn<bool>("editTools");
        QTest::newRow("main tab, not editing: the normal face") << true << false << true << false;
        QTest::newRow("main tab, editing: the edit tools") << true << true << false << true;
        QTest::newRow("other tab, not editing: the switch alone") << false << false << false << false;
        QTest::newRow("other tab, editing: the edit tools") << false << true << false << true;
    }
    void facesFollowMainToolsAndEditMode() {
        QFETCH(bool, showMainTools);
        QFETCH(bool, editing);
        QFETCH(bool, normalFace);
        QFETCH(bool, editTools);
        MainHoroscopeViewModel vm;
        HoroscopeToolbar toolbar;
        toolbar.setViewModel(&vm);
        // isVisible is false for everything inside a window that is not shown, so the checks below
        // need this.
        toolbar.show();
        toolbar.setShowMainTools(showMainTools);
        vm.setEditMode(editing);

        // Fixes the number of groups, so the loop below cannot pass over a list that came out
        // empty or short.
        QCOMPARE(toolbar.mainTools().size(), 9);
        for (QWidget* group : toolbar.mainTools())
            QCOMPARE(group->isVisible(), normalFace);
        QCOMPARE(toolbar.editStrip()->editTools()->isVisible(), editTools);
        QCOMPARE(toolbar.editStrip()->startButton()->isVisible(), !editing);
        QCOMPARE(toolbar.editStrip()->doneButton()->isVisible(), editing);

        // Leaving edit mode from the strip brings the normal face back.
        if (editing) {
            // On another tab the groups stay hidden after this, since showMainTools is still false
            // there.
            vm.discardLayoutCommand()->execute();
            for (QWidget* group : toolbar.mainTools())
                QCOMPARE(group->isVisible(), showMainTools);
        }
    }

    void layoutMenuAndHintFollowThePresetState() {
        MainHoroscopeViewModel vm;
        HoroscopeToolbar toolbar;
        toolbar.setViewModel(&vm);
        toolbar.show();
        // Both entries stay in the menu and are only greyed while there is no preset to keep or to
        // go back from.
        QVERIFY(toolbar.keepLayoutAction()->isVisible() && !toolbar.keepLayoutAction()->isEnabled());
        QVERIFY(toolbar.restoreLayoutAction()->isVisible() && !toolbar.restoreLayoutAction()->isEnabled());
        QVERIFY(!toolbar.unsavedHint()->isVisible());

        vm.setPresetLayoutShown(true);
        QVERIFY(toolbar.keepLayoutAction()->isEnabled() && toolbar.restoreLayoutAction()->isEnabled());
        QVERIFY(toolbar.unsavedHint()->isVisible());
        // Editing hides the hint but leaves the preset state alone, so the hint returns when
        // editing ends without the state being set again.
        vm.setEditMode(true);
        QVERIFY(!toolbar.unsavedHint()->isVisible());
        vm.setEditMode(false);
        QVERIFY(toolbar.unsavedHint()->isVisible());
        QVERIFY(toolbar.unsavedHint()->font().italic());
    }

    void dropDownsMakeTheirMenusOnlyWhileOpen() {
        // A menu kept unopened beside each drop-down was restyled at every theme switch.
        MainHoroscopeViewModel vm;
        HoroscopeToolbar toolbar;
        toolbar.setViewModel(&vm);
        toolbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
        QVERIFY(toolbar.findChildren<QMenu*>().isEmpty());
        const QString otherTheme = nv::ui::UiThemeManager::themes().constLast().id;
        // Theme and language both change before any menu has been opened; neither change may
        // create one.
        nv::ui::UiThemeManager::apply(qApp, otherTheme);
        nv::LocalizationUi::apply(QStringLiteral("si-LK"));
        // Puts the theme back however the test ends. The language is left to cleanup.
        const auto usual = qScopeGuard(
            [] { nv::ui::UiThemeManager::apply(qApp, nv::ui::UiThemeManager::themes().constFirst().id); });
        QVERIFY(toolbar.findChildren<QMenu*>().isEmpty());

        // Opened by the mouse or the keyboard, in the language of the moment, with the entries the model's
        // commands are bound to.
        const auto open = [&toolbar](QToolButton* dropDown, bool byKeyboard) {
            QStringList texts;
            QList<QAction*> entries;
            // Queued before the click, because the open menu keeps the click from returning: the
            // timer fires meanwhile, reads the entries and closes the menu, which lets the click
            // finish. It fills locals of this lambda by reference, so it has to run before the
            // lambda returns.
            QTimer::singleShot(0, &toolbar, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                // Both lists then stay empty, and the comparisons after the call fail on them.
                if (!menu)
                    return;
                // Entries are taken only from a menu that belongs to the drop-down just pressed,
                // not from some other popup.
                if (menu->parentWidget() == dropDown && menu->isVisible())
                    entries = menu->actions();
                for (QAction* entry : std::as_const(entries))
                    texts << entry->text();
                menu->close();
            });
            if (byKeyboard)
                QTest::keyClick(dropDown, Qt::Key_Space);
            else
                QTest::mouseClick(dropDown, Qt::LeftButton);
            return std::pair{texts, entries};
        };
        const auto [information, informationEntries] = open(toolbar.informationButton(), false);
        QCOMPARE(
            information,
            (QStringList{LocalizationService::getString(QStringLiteral("NvString.Main.Section.Information")),
                         LocalizationService::getString(QStringLiteral("NvString.Window.Astronomy.Title"))}));
        // The expected texts come from the same lookup as the menu's, so they would agree in
        // English as well. This shows that the language really was another one.
        QVERIFY(information.constFirst() != QStringLiteral("Information"));
        const auto [layout, layoutEntries] = open(toolbar.layoutButton(), true);
        // Three entries, a separator at 3, then keep at 4 and restore at 5. The size is checked
        // first so that the indexes below are valid.
        QCOMPARE(layout.size(), 6);
        QVERIFY(layoutEntries.at(3)->isSeparator());
        // The same action objects that the toolbar hands out, not copies, so an entry is enabled
        // or greyed along with them.
        QCOMPARE(layoutEntries.at(4), toolbar.keepLayoutAction());
        QCOMPARE(layoutEntries.at(5), toolbar.restoreLayoutAction());
        QCOMPARE(layout.at(4), LocalizationService::getString(QStringLiteral("NvString.Main.Layout.Keep")));
        // Closed, it is gone again.
        QTRY_VERIFY(toolbar.findChildren<QMenu*>().isEmpty());
    }

    void printAsksForTheHoroscopeSelection() {
        MainHoroscopeViewModel vm;
        HoroscopeToolbar toolbar;
        toolbar.setViewModel(&vm);
        QVERIFY(toolbar.printButton()->isEnabled());
        QCOMPARE(toolbar.printButton()->text(), QStringLiteral("Print"));
        QObject recipient;
        QList<nv::RequestPrintSelectionMessage> sent;
        nv::Messenger::instance().subscribe<nv::RequestPrintSelectionMessage>(
            &recipient, [&sent](const nv::RequestPrintSelectionMessage& m) { sent << m; });
        toolbar.printButton()->click();
        // One click must send exactly one message.
        QCOMPARE(sent.size(), 1);
        // The request names the module but no tab.
        QCOMPARE(sent.at(0).module, std::optional(nv::AppModule::Horoscope));
        QVERIFY(!sent.at(0).tab);
    }

    void pickersShowAndSetTheDivisionAndStyle() {
        makeCurrent(chartResult());
        MainHoroscopeViewModel vm;
        settle();
        // A second holder of the division: a choice in the picker has to reach this chart as well
        // as the model.
        nv::ui::ChartInstanceViewModel* primary = vm.ensureChartInstance(QStringLiteral("primary"), nullptr);
        HoroscopeToolbar toolbar;
        toolbar.setViewModel(&vm);

        // The settings window's names, not the enumeration's.
        QCOMPARE(items(toolbar.chartStylePicker()),
                 (QStringList{"Sun (Irregular)", "Sun (Regular)", "Guru chart", "Bringu chart"}));
        // The picker lists the divisions in the model's order, which is what lets index 8 of the
        // one stand for index 8 of the other below.
        QCOMPARE(toolbar.divisionPicker()->count(), vm.divisions().size());
        QCOMPARE(toolbar.divisionPicker()->currentText(), vm.selectedDivisionName());

        toolbar.divisionPicker()->setCurrentIndex(8);
        QCOMPARE(vm.selectedDivision(), vm.divisions().at(8));
        QCOMPARE(primary->selectedDivision(), vm.divisions().at(8));
        toolbar.chartStylePicker()->setCurrentIndex(3);
        QCOMPARE(vm.selectedChartStyle(), NatalChartStyle::Bringu);

        // Now the other way round, from model to picker. Index 2 differs from the 8 chosen above,
        // so a picker that did not follow would be caught.
        vm.setSelectedDivision(vm.divisions().at(2));
        QCOMPARE(toolbar.divisionPicker()->currentIndex(), 2);
        vm.setSelectedChartStyle(NatalChartStyle::Guru);
        QCOMPARE(toolbar.chartStylePicker()->currentText(), QStringLiteral("Guru chart"));
    }

    void languageSwitchRelabelsAtOnceButNotTheScaleSteps() {
        MainHoroscopeViewModel vm;
        HoroscopeToolbar toolbar;
        toolbar.setViewModel(&vm);
        // The scale steps are made when editing starts.
        vm.setEditMode(true);
        vm.setEditMode(false);
        QPushButton* start = toolbar.editStrip()->startButton();
        QCOMPARE(start->text(), QStringLiteral("✎ Edit Layout"));
        // Taken by its place among the push buttons, since its text is what changes; the next
        // check confirms that the place is right.
        auto* shadvarga = toolbar.findChildren<QPushButton*>().at(3);
        QCOMPARE(shadvarga->text(), QStringLiteral("Shadvarga"));

        nv::LocalizationUi::apply(QStringLiteral("si-LK"));
        // No events run after the switch, so the texts have to change within the call itself.
        QCOMPARE(shadvarga->text(),
                 nv::LocalizationService::getString(QStringLiteral("NvString.Toolbar.Shadvarga")));
        QVERIFY(shadvarga->text() != QStringLiteral("Shadvarga"));
        QCOMPARE(start->text(),
                 nv::LocalizationService::getString(QStringLiteral("NvString.Dashboard.Edit.Start")));
        QVERIFY(start->text() != QStringLiteral("✎ Edit Layout"));
        QCOMPARE(toolbar.chartStylePicker()->itemText(0), QStringLiteral("රවි (අක්‍රමවත්)"));
        QStringList steps;
        for (QRadioButton* radio : toolbar.editStrip()->fontScaleButtons())
            steps << radio->text();
        // The letters for the steps are the same in both languages, so the switch must leave them
        // as they are.
        QCOMPARE(steps, (QStringList{"XS", "S", "M", "L", "XL"}));

        nv::LocalizationUi::apply(QStringLiteral("en"));
        QCOMPARE(start->text(), QStringLiteral("✎ Edit Layout"));
    }

    void tabGoesFromTheEditSwitchThroughTheTools() {
        MainHoroscopeViewModel vm;
        HoroscopeToolbar toolbar;
        toolbar.setViewModel(&vm);
        toolbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
        // The edit switch comes first in the Tab order although it stands at the right end of the
        // toolbar. The edit tools and the Done button are hidden now and so are left out.
        QCOMPARE(tabOrder(toolbar, true),
                 (QStringList{"✎ Edit Layout", "New", "Save", "Print", "DivisionPicker", "ChartStylePicker",
                              "Shadvarga", "Analysis", "Information", "Layout"}));
    }

    void tabGoesThroughTheToolsBeforeTheSwitchWhileEditing() {
        // The tools are made after everything else of the window, yet keep their place in the Tab order.
        MainHoroscopeViewModel vm;
        HoroscopeToolbar toolbar;
        toolbar.setViewModel(&vm);
        toolbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
        // Qt puts a new widget at the end of its window's focus chain. This button is there before
        // the tools are made, so tools left where they were appended would come after it.
        auto* later = new QPushButton(QStringLiteral("Later"), &toolbar);
        vm.setEditMode(true);
        const QStringList tools{"XS",       "S",           "M",       "L",
                                "XL",       "+ Row",       "− Row",   "+ Column",
                                "− Column", "Save Layout", "Discard", "Reset to Default"};
        const QStringList rest{"✎ Edit Layout",  "✓ Done",           "New",       "Save",     "Print",
                               "DivisionPicker", "ChartStylePicker", "Shadvarga", "Analysis", "Information",
                               "Layout"};
        // Hidden stops are listed too, so the whole chain is compared: 12 tools, 11 others and the
        // later button make 24 stops, each once.
        QCOMPARE(tabOrder(toolbar, false), tools + rest + QStringList{later->text()});
    }

    void theFirstEditAfterASwitchLooksAsToolsMadeBefore() {
        // One toolbar's tools are made before the theme and language switch, the other's after it: both
        // show the same.
        const QString firstTheme = nv::ui::UiThemeManager::themes().constFirst().id;
        const QString otherTheme = nv::ui::UiThemeManager::themes().constLast().id;
        // With a single theme the first and the last are the same, and the switch below would
        // change nothing.
        QVERIFY(firstTheme != otherTheme);
        nv::ui::UiThemeManager::apply(qApp, firstTheme);
        const auto usual = qScopeGuard([firstTheme] { nv::ui::UiThemeManager::apply(qApp, firstTheme); });
        MainHoroscopeViewModel before;
        MainHoroscopeViewModel after;
        HoroscopeToolbar early;
        HoroscopeToolbar late;
        early.setViewModel(&before);
        late.setViewModel(&after);
        for (HoroscopeToolbar* toolbar : {&early, &late}) {
            // Equal sizes before the switch, so that a difference found later comes from the tools
            // and not from the windows.
            toolbar->resize(1000, 100);
            toolbar->show();
            QVERIFY(QTest::qWaitForWindowExposed(toolbar));
        }
        // Makes the early toolbar's tools in the first theme and in English; they have to follow
        // both switches. The late toolbar's are made only after them.
        before.setEditMode(true);
        QApplication::processEvents();

        nv::ui::UiThemeManager::apply(qApp, otherTheme);
        nv::LocalizationUi::apply(QStringLiteral("si-LK"));
        after.setEditMode(true);
        QApplication::processEvents();
        QCOMPARE(late.size(), early.size());
        const QList<QWidget*> earlyTools = early.editStrip()->editTools()->findChildren<QWidget*>();
        const QList<QWidget*> lateTools = late.editStrip()->editTools()->findChildren<QWidget*>();
        // The sizes must agree before the loop, which reads both lists by the same index.
        QCOMPARE(lateTools.size(), earlyTools.size());
        for (qsizetype i = 0; i < earlyTools.size(); ++i)
            QCOMPARE(lateTools.at(i)->geometry(), earlyTools.at(i)->geometry());
        // The picture also catches what geometry cannot, such as a text, colour or font left over
        // from before the switch.
        QCOMPARE(late.grab().toImage(), early.grab().toImage());
    }

    void pickersAreStyledOnceWhereTheyAreBuilt() {
        // Each move of a styled drop-down into another parent restyled it and laid its list out again.
        // Built, as in the main window, under a window that already carries the window's sheet.
        QWidget window;
        window.setStyleSheet(nv::ui::AppStyleSheet::build(
            nv::ui::UiThemeManager::buildResources(&nv::ui::UiThemeManager::themes().constFirst(), 1.0)));
        // Starts after the window has taken its sheet and before the toolbar is built, so it sees
        // the styling done while building and nothing earlier.
        RestyleCount restyles;
        auto* toolbar = new HoroscopeToolbar(&window);
        // Exactly one: 0 would mean that a picker was not styled while it was built, 2 that it was
        // styled again, as a move to another parent does.
        for (QComboBox* picker : {toolbar->divisionPicker(), toolbar->chartStylePicker()}) {
            QCOMPARE(restyles.of(picker), 1);
            // The list is a widget of its own and is counted apart from its drop-down.
            QCOMPARE(restyles.of(picker->view()), 1);
        }
    }

    void toolsTakeTheirNarrowPaddingFromTheWindowsSheet() {
        // A sheet of the toolbar's own had each of its tools restyled again at every theme switch.
        QWidget window;
        window.setStyleSheet(nv::ui::AppStyleSheet::build(
            nv::ui::UiThemeManager::buildResources(&nv::ui::UiThemeManager::themes().constFirst(), 1.0)));
        auto* toolbar = new HoroscopeToolbar(&window);
        // The object name in the message tells which widget carries a sheet of its own.
        for (const QWidget* inside : toolbar->findChildren<QWidget*>())
            QVERIFY2(inside->styleSheet().isEmpty(), qPrintable(inside->objectName()));
        QPushButton* save = nullptr;
        for (QPushButton* button : toolbar->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Save"))
                save = button;
        QVERIFY(save);
        // The yardstick: a button with the same text, but outside the toolbar, so that only the
        // padding can tell the two apart.
        auto* plain = new QPushButton(save->text(), &window);
        // Made inside the toolbar's root frame, so it takes the narrow padding only if the
        // window's sheet reaches widgets by where they stand.
        auto* tool = new QToolButton(toolbar->findChild<QFrame*>(QStringLiteral("ToolbarRoot")));
        auto* plainTool = new QToolButton(&window);
        tool->setText(QStringLiteral("Layout"));
        plainTool->setText(tool->text());
        // Size hints are compared only once the window is shown, when the sheet has been applied
        // to all four buttons.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // 4px 6px in place of the buttons' 4px 12px.
        QCOMPARE(save->sizeHint().width(), plain->sizeHint().width() - 12);
        QCOMPARE(save->sizeHint().height(), plain->sizeHint().height());
        QCOMPARE(tool->sizeHint().width(), plainTool->sizeHint().width() - 12);
    }

    void editFaceTakesOneLineWhenItFits() {
        MainHoroscopeViewModel vm;
        HoroscopeToolbar toolbar;
        toolbar.setViewModel(&vm);
        // The same width that the wrapping test below calls the first-run width.
        toolbar.resize(1164, 100);
        toolbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
        const int oneLine = 54;
        vm.setEditMode(true);
        // Lets the tools made by the line above be laid out before the height is asked for.
        QApplication::processEvents();
        QVERIFY(toolbar.heightForWidth(1164) <= oneLine);
    }

    void editSwitchStaysTopRightWhenTheToolsWrap_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("first-run width") << 1164;
        QTest::newRow("narrow") << 900;
    }
    void editSwitchStaysTopRightWhenTheToolsWrap() {
        QFETCH(int, width);
        MainHoroscopeViewModel vm;
        HoroscopeToolbar toolbar;
        toolbar.setViewModel(&vm);
        // heightForWidth gives -1 when the height does not depend on the width; the size hint's
        // height is used then.
        toolbar.resize(width, toolbar.heightForWidth(width) > 0 ? toolbar.heightForWidth(width)
                                                                : toolbar.sizeHint().height());
        toolbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
        QApplication::processEvents();
        QWidget* edit = toolbar.editStrip()->startButton();
        const QRect switchRect(edit->mapTo(&toolbar, QPoint()), edit->size());
        // right() is the last pixel inside the rectangle. At a width of 900 it must be at least
        // 888, while the toolbar's own last pixel is 899, so at most 11 pixels lie between them.
        QVERIFY(switchRect.right() >= width - 12);
        QVERIFY(switchRect.top() <= 8);
        // Nothing of the normal face is clipped: every group lies whole inside the toolbar.
        for (QWidget* group : toolbar.mainTools()) {
            const QRect r(group->mapTo(&toolbar, QPoint()), group->size());
            QVERIFY2(toolbar.rect().contains(r), qPrintable(group->metaObject()->className()));
            // A group squeezed below its minimum would still lie inside the toolbar, yet with its
            // content cut.
            QVERIFY(r.width() >= group->minimumSizeHint().width());
        }
    }
};

NV_TEST_CLASS(HoroscopeToolbarTest)
#include "HoroscopeToolbarTest.moc"
