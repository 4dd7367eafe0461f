/*
 * Drives the Litha toolbar and view as a user would, by clicks, ticks and typed text, and checks
 * what reaches the view model, the calls on the fake gateway, the settings and the exported files.
 * Each test builds its own Module, starts a search through a message, a command or the location
 * dialog, and where it needs rows answers the waiting call by hand through answerRows. The fake
 * service, settings folder and list of save requests are shared by the tests, so init renews the
 * first two and answerPicker empties the third. Widgets are looked up by object name, so renaming
 * one in the views breaks the lookup here.
 */
#include "LithaFixture.h"
#include "RecordingFileDialogs.h"

#include "FileSizeLimit.h"
#include "Models/Messages/ActiveModuleChangedMessage.h"
#include "Services/Litha/LithaCsv.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Litha/LithaWorkspaceViewModel.h"
#include "ViewModels/Litha/SrudhiFilterOptionViewModel.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Controls/OptionalDateEdit.h"
#include "Views/Horoscope/Dialogs/TathKalaSettingsWindow.h"
#include "Views/Litha/LithaResultsTable.h"
#include "Views/Litha/LithaToolbar.h"
#include "Views/Litha/LithaWorkspaceView.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace nv;
using namespace nv::test;
using nv::ui::LithaResultsTable;
using nv::ui::LithaToolbar;
using nv::ui::LithaWorkspaceView;
using nv::ui::LithaWorkspaceViewModel;
using nv::ui::TathKalaSettingsWindow;

namespace {

// A moment in March 2026. The optional is dereferenced unchecked, so the parts must form a real
// date and time.
DateTime at(int day, int hour, int minute = 0) {
    return *DateTime::fromParts(2026, 3, day, hour, minute);
}

// Reads the headings from the model in its own column order, so a column moved or hidden on screen
// makes no difference.
QStringList headings(const QTableView* table) {
    QStringList texts;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        texts << table->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return texts;
}

/// The toolbar over the view in one window, as the main window stacks them.
struct Module {
    // Declared before the window because members are destroyed in reverse order: the window goes
    // first, with the toolbar and view that hold a pointer to this view model. Taking its time
    // from fixedNow keeps the dates compared below the same on every run.
    LithaWorkspaceViewModel vm{&fixedNow};
    QWidget window;
    LithaToolbar* toolbar = new LithaToolbar(&vm);
    LithaWorkspaceView* view = new LithaWorkspaceView(&vm);
    // Adding the toolbar and view to the layout makes them children of the window, which then owns
    // and deletes them. The window must be shown, since isVisible is false for every widget inside
    // a hidden window.
    Module() {
        auto* rows = new QVBoxLayout(&window);
        rows->addWidget(toolbar);
        rows->addWidget(view, 1);
        window.resize(1400, 800);
        window.show();
    }
    template <class T> T* find(const char* name) const { return window.findChild<T*>(QLatin1String(name)); }
    // True only if the widget and all its ancestors are visible, so a control inside a hidden pane
    // counts as not shown. A name with no widget also gives false rather than a crash.
    bool shows(const char* name) const {
        auto* widget = find<QWidget>(name);
        return widget && widget->isVisible();
    }
    // Null while no location dialog is open. The search covers the window's children at any depth.
    TathKalaSettingsWindow* dialog() const { return window.findChild<TathKalaSettingsWindow*>(); }
};

// Replaces the whole text of one stepper, then presses Return to enter it. A failed QVERIFY2
// leaves only this helper: the test is marked as failed, but its caller runs on.
void type(TathKalaSettingsWindow* dialog, const char* field, const QString& value) {
    auto* stepper = dialog->findChild<nv::ui::NumericStepper*>(QLatin1String(field));
    QVERIFY2(stepper, field);
    stepper->textBox()->setText(value);
    QTest::keyClick(stepper->textBox(), Qt::Key_Return);
}

} // namespace

// The Litha toolbar and view offscreen, over the shared view model and a fake gateway.
class LithaViewsTest : public QObject {
    Q_OBJECT

    std::shared_ptr<CancellableFakeCalcService> m_service;
    SettingsFolder m_settings;
    // Filled by the recording dialogs through a bare pointer, so it has to outlive the installed
    // instance. The cleanup slot takes that instance away after each test.
    QList<SaveCall> m_saves;

    // Sets the answer for the next file picker; nullopt stands for a user who cancels. Clearing
    // the list first means that m_saves.first() is the request made since the latest call of this
    // method.
    void answerPicker(std::optional<QString> path) {
        m_saves.clear();
        nv::ui::FileDialogs::setInstance(std::make_unique<RecordingFileDialogs>(&m_saves, std::move(path)));
    }

private slots:
    void initTestCase() { nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }
    // Runs before each test and each data row. The new service has no calls yet, which is why the
    // tests can count wireCalls from 0.
    void init() {
        m_settings.renew();
        m_service = installFakeGateway<CancellableFakeCalcService>();
    }
    // Runs after a failed test too. Calls left unanswered are ended while the service still
    // exists, and the language goes back to English because other tests compare English texts.
    void cleanup() {
        endWaitingCalls(*m_service);
        nv::ui::FileDialogs::setInstance(nullptr);
        LocalizationService::apply(QStringLiteral("en"));
    }

    void eachModeShowsItsOwnControls() {
        Module m;
        QVERIFY(m.shows("MethodCombo") && !m.shows("AlmanacTableCombo") && !m.shows("GatiCheck"));
        QVERIFY(m.shows("MuhurthaPane") && !m.shows("AlmanacPane"));
        QVERIFY(!m.shows("StopButton") && m.find<QPushButton>("CalculateButton")->isEnabled());
        m.find<QComboBox>("LithaModeCombo")->setCurrentIndex(1);
        QCOMPARE(m.vm.selectedSubModeIndex(), 1);
        QVERIFY(!m.shows("MethodCombo") && m.shows("AlmanacTableCombo") && m.shows("GatiCheck"));
        QVERIFY(!m.shows("MuhurthaPane") && m.shows("AlmanacPane"));
        m.find<QCheckBox>("GatiCheck")->setChecked(true);
        QVERIFY(m.vm.showGatiFormat());
        QCOMPARE(m.find<QPushButton>("LocationButton")->text(), QStringLiteral("6.90°, 79.87° (GMT +05:30)"));

        // The fake leaves the call waiting, so the running state lasts until Stop is clicked and
        // can be checked in between.
        m.vm.calculateCommand()->execute();
        QVERIFY(m.shows("StopButton") && !m.find<QPushButton>("CalculateButton")->isEnabled());
        m.find<QPushButton>("StopButton")->click();
        // The cancelled call ends through the event loop, so the buttons are checked only once
        // events have settled.
        settleEvents();
        QVERIFY(!m.shows("StopButton") && m.find<QPushButton>("CalculateButton")->isEnabled());
    }

    void theDatePickersMayBeCleared() {
        Module m;
        auto* from = m.find<nv::ui::OptionalDateEdit>("StartDatePicker");
        QCOMPARE(from->date(), QDate(2026, 3, 10));
        // Clearing has to give an empty optional in the view model, not some default date. The
        // last two lines of the test check the opposite direction, from view model to picker.
        from->clearButton()->click();
        QVERIFY(!m.vm.startDate());
        from->setDate(QDate(2026, 4, 1));
        QCOMPARE(m.vm.startDate(), LithaWorkspaceViewModel::localMidnight(QDate(2026, 4, 1)));
        m.vm.setEndDate(std::nullopt);
        QVERIFY(!m.find<nv::ui::OptionalDateEdit>("EndDatePicker")->date());
    }

    // As a user types: a click into a section, then digits. A click leaves a cursor in a full section,
    // where a date field takes no digit unless the section is selected.
    void typedDigitsReachTheViewModel_data() {
        // Each row is a run of its own with init and cleanup around it, so both pickers start
        // untouched.
        QTest::addColumn<QByteArray>("picker");
        QTest::newRow("From") << QByteArray("StartDatePicker");
        QTest::newRow("To") << QByteArray("EndDatePicker");
    }
    void typedDigitsReachTheViewModel() {
        QFETCH(QByteArray, picker);
        Module m;
        auto* field = m.find<nv::ui::OptionalDateEdit>(picker.constData());
        auto* line = field->editor()->findChild<QLineEdit*>();
        // Clicks inside the character at the given index: the width of the text before it gives
        // its left edge, and 4 pixels more land within it. The widths are measured again on each
        // call, since earlier typing has changed the text.
        const auto typeInto = [line](int character, const QString& digits) {
            const QFontMetrics metrics(line->font());
            const int x = line->contentsRect().left() + metrics.horizontalAdvance(line->text().left(character)) + 4;
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
            QTest::keyClicks(line, digits);
        };
        // In yyyy-MM-dd, index 9 is the second day digit, 6 the second month digit and 2 the third
        // year digit, so each click falls in the middle of its section. From 2026-03-10 the field
        // passes through 2026-03-25 and 2026-11-25 to 2027-11-25, a real date at every step.
        typeInto(9, QStringLiteral("25"));
        typeInto(6, QStringLiteral("11"));
        typeInto(2, QStringLiteral("2027"));

        const QDate typed(2027, 11, 25);
        QCOMPARE(field->editor()->text(), QStringLiteral("2027-11-25"));
        QCOMPARE(field->date(), typed);
        const auto held = picker == "StartDatePicker" ? m.vm.startDate() : m.vm.endDate();
        QCOMPARE(held, LithaWorkspaceViewModel::localMidnight(typed));
    }

    void theSrudhiFilterEnablesItsFollowers() {
        Module m;
        auto* list = m.find<QWidget>("SrudhiList");
        QCOMPARE(list->findChildren<QCheckBox*>().size(), 20);
        // Two columns, in code order, row by row.
        QCOMPARE(m.find<QCheckBox>("Srudhi2")->y(), m.find<QCheckBox>("Srudhi1")->y());
        QVERIFY(m.find<QCheckBox>("Srudhi2")->x() > m.find<QCheckBox>("Srudhi1")->x());
        QVERIFY(m.find<QCheckBox>("Srudhi3")->y() > m.find<QCheckBox>("Srudhi1")->y());
        QCOMPARE(m.find<QCheckBox>("Srudhi20")->text(), QStringLiteral("Yamaghanta"));

        // Only the three Remove boxes and the list depend on the filter. The other controls must
        // stay usable with it off, as the second loop checks.
        m.find<QCheckBox>("FilterBySrudhiCheck")->setChecked(false);
        QVERIFY(!m.vm.filterBySrudhi());
        for (const char* name :
             {"RemoveVishaKaranaCheck", "RemoveVishaYogaCheck", "RemoveDagdaThithiCheck", "SrudhiList"})
            QVERIFY2(!m.find<QWidget>(name)->isEnabled(), name);
        for (const char* name : {"ShowHoraCheck", "SpecialPurposeCombo", "SubaButton", "AllButton"})
            QVERIFY2(m.find<QWidget>(name)->isEnabled(), name);
        // The list is still disabled here, yet the All and Suba buttons must go on changing its
        // ticks.
        m.find<QPushButton>("AllButton")->click();
        QVERIFY(m.find<QCheckBox>("Srudhi17")->isChecked());
        m.find<QPushButton>("SubaButton")->click();
        QVERIFY(!m.find<QCheckBox>("Srudhi17")->isChecked() && m.find<QCheckBox>("Srudhi3")->isChecked());
        // setChecked works on a disabled box, where click would do nothing.
        m.find<QCheckBox>("Srudhi4")->setChecked(true);
        // Box names count from 1 and the options from 0, so Srudhi4 is option 3.
        QVERIFY(m.vm.srudhiOptions().at(3)->isSelected());
        m.find<QComboBox>("SpecialPurposeCombo")->setCurrentIndex(6);
        QCOMPARE(m.vm.selectedSpecialNakathIndex(), 6);
    }

    void swappingPanesKeepsRowsAndSelection() {
        Module m;
        auto* muhurtha = m.view->muhurthaTable();
        auto* almanac = m.view->almanacTable();
        // Watches the model for the rest of the test and reports any breach of the item model
        // rules as a test failure. It is made before the rows arrive so that their insertion is
        // checked as well.
        QAbstractItemModelTester tester(muhurtha->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(muhurtha->model()->rowCount(), 0);
        QCOMPARE(headings(muhurtha).size(), 16);
        QVERIFY(muhurtha->horizontalHeader()->isVisible());

        // Making the module active is enough to start a search; no button is pressed.
        Messenger::instance().send(ActiveModuleChangedMessage{AppModule::Litha});
        QVERIFY(m.view->progressBar()->isVisible());
        // The search has no steps to report: a busy bar, which moves by itself, not one held at 0.
        QCOMPARE(m.view->progressBar()->minimum(), 0);
        QCOMPARE(m.view->progressBar()->maximum(), 0);
        const auto rows = QList{muhurthaRow(at(11, 6), at(11, 7, 30), QStringLiteral("<b>Bharani</b>")),
                                muhurthaRow(at(12, 6), at(12, 7), QStringLiteral("Krittika"))};
        answerRows(m_service->wireCalls.at(0), rows);
        QVERIFY(!m.view->progressBar()->isVisible());
        QCOMPARE(muhurtha->model()->rowCount(), 2);
        // The name holds markup on purpose. The cell gives it unchanged, while the tooltip must
        // escape it, because Qt shows tooltip text that looks like HTML as rich text.
        QCOMPARE(muhurtha->model()->index(0, 6).data().toString(), QStringLiteral("<b>Bharani</b>"));
        QVERIFY(muhurtha->model()
                    ->index(0, 6)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("&lt;b&gt;Bharani&lt;/b&gt;")));
        QCOMPARE(muhurtha->model()->index(0, 6).data(Qt::FontRole).value<QFont>().weight(), QFont::DemiBold);
        QCOMPARE(muhurtha->selectedRow(), 0);
        // Row 1 is chosen because new rows start with row 0 selected. If swapping panes reset the
        // selection, the later check for row 1 would fail.
        muhurtha->selectRow(1);
        QCOMPARE(*m.vm.selectedMuhurthaRow(), rows.at(1));

        m.vm.setSelectedSubModeIndex(1);
        m.vm.calculateCommand()->execute();
        // Call 0 was the muhurtha search, so the almanac search is call 1.
        answerRows(m_service->wireCalls.at(1),
                   QList{almanacRow(at(10, 6, 21), QStringLiteral("2026-03-10")),
                         almanacRow(at(11, 6, 21), QStringLiteral("2026-03-11"))});
        almanac->selectRow(1);
        QCOMPARE(m.vm.selectedAlmanacRow()->col1, QStringLiteral("2026-03-11"));
        // Going back and forth runs no new answer, so the rows and the selection seen from here on
        // are those kept from before.
        m.vm.setSelectedSubModeIndex(0);
        QCOMPARE(muhurtha->model()->rowCount(), 2);
        QCOMPARE(muhurtha->selectedRow(), 1);
        m.vm.setSelectedSubModeIndex(1);
        QCOMPARE(almanac->selectedRow(), 1);
        QCOMPARE(almanac->model()->index(1, 0).data().toString(), QStringLiteral("2026-03-11"));
    }

    void columnsKeepTheirMinimumWidths() {
        Module m;
        auto* table = m.view->muhurthaTable();
        // Stops before the last of the 16 columns, which takes the remaining width and has its own
        // test below.
        for (int c = 0; c < 15; ++c)
            QVERIFY2(table->columnWidth(c) >= table->minimumWidth(c), qPrintable(QString::number(c)));
        // Asks for 20 pixels and must get 100, the minimum of this column.
        table->horizontalHeader()->resizeSection(6, 20);
        QCOMPARE(table->columnWidth(6), 100);
        Messenger::instance().send(ActiveModuleChangedMessage{AppModule::Litha});
        auto row = muhurthaRow(at(11, 6), at(11, 7), QStringLiteral("Ashwini"));
        // The minimum is a floor and not a fixed width: text that needs more than 85 pixels has to
        // widen column 5 when the rows arrive.
        row.weekdayText = QStringLiteral("A weekday name far longer than eighty-five pixels");
        answerRows(m_service->wireCalls.at(0), QList{row});
        QVERIFY(table->columnWidth(5) > 85);
    }

    void theLastColumnTakesTheRestButNeverLessThanItsHeading() {
        LithaResultsTable table({{QStringLiteral("NvString.Litha.Col.StartDate"), 90, LithaResultsTable::Look::Plain},
                                 {QStringLiteral("NvString.Litha.Col.Special"), 0, LithaResultsTable::Look::Plain}});
        // With 90 pixels asked for the first column, at most 50 of the 140 are left, too few for
        // the second heading. The column must then keep its heading's width and the table scroll
        // sideways.
        table.resize(140, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const int heading = table.horizontalHeader()->sectionSizeHint(1);
        QVERIFY2(table.columnWidth(1) >= heading, qPrintable(QStringLiteral("%1 < %2").arg(table.columnWidth(1)).arg(heading)));
        QVERIFY(table.horizontalScrollBar()->maximum() > 0);
        table.resize(800, 200);
        // Lets the resize take effect before measuring. With room to spare the two columns must
        // fill the viewport exactly.
        QApplication::processEvents();
        QCOMPARE(table.columnWidth(0) + table.columnWidth(1), table.viewport()->width());
    }

    void aLanguageSwitchRelabelsEveryHeadAndTheSrudhiButtons() {
        Module m;
        const QStringList almanacHeads = headings(m.view->almanacTable());
        const QStringList muhurthaHeads = headings(m.view->muhurthaTable());
        QCOMPARE(almanacHeads.first(), QStringLiteral("Date / Year"));
        QCOMPARE(almanacHeads.last(), QStringLiteral("Rahu Kalaya"));
        QCOMPARE(muhurthaHeads.at(6), QStringLiteral("Nakshatra"));
        QCOMPARE(m.find<QPushButton>("SubaButton")->text(), QStringLiteral("Suba"));
        QCOMPARE(m.find<QPushButton>("AllButton")->text(), QStringLiteral("All"));
        // Switched while the widgets are alive, so they have to relabel themselves. The almanac
        // table is hidden at this point and must follow too.
        LocalizationService::apply(QStringLiteral("si-LK"));
        const QStringList sinhalaAlmanac = headings(m.view->almanacTable());
        const QStringList sinhalaMuhurtha = headings(m.view->muhurthaTable());
        // Every heading must differ from its English text, so a column that was not relabelled, or
        // has no translation, is named in the failure.
        for (int c = 0; c < almanacHeads.size(); ++c)
            QVERIFY2(sinhalaAlmanac.at(c) != almanacHeads.at(c), qPrintable(almanacHeads.at(c)));
        for (int c = 0; c < muhurthaHeads.size(); ++c)
            QVERIFY2(sinhalaMuhurtha.at(c) != muhurthaHeads.at(c), qPrintable(muhurthaHeads.at(c)));
        QCOMPARE(sinhalaAlmanac.last(), QStringLiteral("රාහු කාලය"));
        QCOMPARE(m.find<QPushButton>("SubaButton")->text(), QStringLiteral("ශුභ"));
        QCOMPARE(m.find<QPushButton>("AllButton")->text(), QStringLiteral("සියල්ල"));
    }

    void theLocationDialogComesTickedAndApplyMovesTheLithaPlace() {
        Module m;
        // The click returns with the dialog still open, which lets the test go on to fill it in.
        m.find<QPushButton>("LocationButton")->click();
        TathKalaSettingsWindow* dialog = m.dialog();
        QVERIFY(dialog);
        // isVisibleTo asks whether the box would show whenever the dialog does, so the answer does
        // not depend on the dialog itself being on screen.
        QVERIFY(dialog->makeDefaultBox()->isVisibleTo(dialog));
        QVERIFY(dialog->makeDefaultBox()->isChecked());
        type(dialog, "NumLatDeg", QStringLiteral("7"));
        type(dialog, "NumLatMin", QStringLiteral("17"));
        dialog->findChild<QPushButton*>(QStringLiteral("ApplyButton"))->click();
        settleEvents();
        QCOMPARE(HoroscopeSettingsStore().load().locationTime.tathKalaLatitudeMinutes, 17.0);
        // 7 degrees 17 minutes is 7 + 17/60 = 7.2833, shown as 7.28. The store keeps the 17
        // minutes as a separate field, while the call carries the decimal degrees.
        QVERIFY2(m.vm.locationSummary().startsWith(QStringLiteral("7.28°, ")),
                 qPrintable(m.vm.locationSummary()));
        QCOMPARE(m.find<QPushButton>("LocationButton")->text(), m.vm.locationSummary());
        const auto calls = callsTo(*m_service, muhurthaPath);
        // Apply has to start exactly one search. The module was never made active here, so no
        // other call is expected.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(double(muhurthaOptionsOf(calls.first()).latitude), 7.0 + 17.0 / 60.0);
    }

    void aCancelledLocationDialogStillRefreshesAndCalculates() {
        Module m;
        // Stored behind the module's back: only the dialog's closing brings it to the summary.
        HoroscopeSettings settings;
        settings.locationTime.tathKalaLatitudeDegrees = 8;
        SettingsFolder::store(settings);
        QCOMPARE(m.vm.locationSummary(), QStringLiteral("6.90°, 79.87° (GMT +05:30)"));
        m.find<QPushButton>("LocationButton")->click();
        m.dialog()->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        settleEvents();
        // Only the degrees were changed in the store, so the default minutes still add 0.90: 6.90
        // becomes 8.90.
        QCOMPARE(m.vm.locationSummary(), QStringLiteral("8.90°, 79.87° (GMT +05:30)"));
        QCOMPARE(callsTo(*m_service, muhurthaPath).size(), 1);
        QCOMPARE(HoroscopeSettingsStore().load().locationTime.tathKalaLatitudeDegrees, 8.0);
    }

    void exportWritesTheShownRows() {
        Module m;
        Messenger::instance().send(ActiveModuleChangedMessage{AppModule::Litha});
        const auto rows = QList{muhurthaRow(at(11, 6), at(11, 7), QStringLiteral("Ashwini"))};
        answerRows(m_service->wireCalls.at(0), rows);
        // Listens from here on, so the statuses compared below are those of the exports.
        LithaMessages messages;
        const QString path = scratchFolder() + QStringLiteral("/Muhurtha_Intervals.csv");
        answerPicker(path);
        m.find<QPushButton>("ExportCsvButton")->click();
        QCOMPARE(m_saves.size(), 1);
        QCOMPARE(m_saves.first().suggested, QStringLiteral("Muhurtha_Intervals.csv"));
        QCOMPARE(messages.statuses, QStringList{QStringLiteral("Saved: Muhurtha_Intervals.csv")});
        // The file starts with the UTF-8 byte order mark, followed by the same text that LithaCsv
        // gives for these rows.
        QCOMPARE(SettingsFolder::read(path), QByteArray("\xEF\xBB\xBF") + LithaCsv::muhurtha(rows).toUtf8());

        // Almanac mode writes the almanac, whatever the muhurtha list holds.
        m.vm.setSelectedSubModeIndex(1);
        const QString almanacPath = scratchFolder() + QStringLiteral("/a.csv");
        answerPicker(almanacPath);
        m.find<QPushButton>("ExportCsvButton")->click();
        QCOMPARE(m_saves.first().title, QStringLiteral("Export to CSV"));
        QCOMPARE(m_saves.first().suggested, QStringLiteral("Litha_Almanac.csv"));
        QCOMPARE(m_saves.first().filters, QStringList{QStringLiteral("CSV File (*.csv)")});
        QCOMPARE(m_saves.first().extension, QStringLiteral("csv"));
        // No almanac was calculated, so only the mark and the heading line are written. The
        // literal is split after the mark because a hex escape takes every hex digit that follows:
        // the C of Col1 would otherwise become part of \xBF.
        QCOMPARE(SettingsFolder::read(almanacPath), QByteArray("\xEF\xBB\xBF"
                                                               "Col1,Col2,Col3,Col4,Col5,Col6,Col7\n"));

        // A cancelled picker must add no status, so the count stays at the two from the saved
        // files.
        answerPicker(std::nullopt);
        m.find<QPushButton>("ExportCsvButton")->click();
        QCOMPARE(messages.statuses.size(), 2);
    }

    void aFailedExportIsToldAndKeepsTheOldFile() {
        Module m;
        LithaMessages messages;
        const QString path = scratchFolder() + QStringLiteral("/Muhurtha_Intervals.csv");
        QVERIFY(SettingsFolder::write(path, "kept as it was"));
        answerPicker(path);
        {
            // The limit holds only inside these braces, so the export fails while writing and the
            // file can be read back normally afterwards. No search has run, yet the export is
            // still tried and its failure reported.
            FileSizeLimit limit(4);
            m.find<QPushButton>("ExportCsvButton")->click();
        }
        QCOMPARE(messages.statuses.size(), 1);
        QVERIFY2(messages.statuses.first().startsWith(QStringLiteral("Export failed: ")),
                 qPrintable(messages.statuses.first()));
        // The old text must survive whole: a failed export may neither truncate nor partly
        // overwrite the file already there.
        QCOMPARE(SettingsFolder::read(path), QByteArray("kept as it was"));
    }
};

// The Q_OBJECT class is declared in a source file and not in a header, so the moc output has to be
// included after it.
NV_TEST_CLASS(LithaViewsTest)
#include "LithaViewsTest.moc"
