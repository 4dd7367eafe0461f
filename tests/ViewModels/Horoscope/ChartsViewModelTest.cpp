/*
 * Drives the charts view model against a fake calculation service whose replies wait behind gates,
 * so a test decides when a divisional chart arrives. The helpers at the top build those replies,
 * read the division back out of a recorded request, and work out by separate arithmetic which
 * signs and grid cells to expect. The gallery tests follow twelve slots through filling, restyling
 * and language switches, some of them starting from a current chart set before the view model is
 * built. The Sarvatobhadra tests hand a result straight to the view model and check the 9 by 9
 * grid's captions, colours, selection lines and planets. Service, theme and language are shared
 * state outside the view models, so the order of setup and construction matters.
 */
#include "NvTest.h"

#include "FakeCalcService.h"
#include "MainChartFixture.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/ChartSlotViewModel.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/SarvatobhadraCell.h"
#include "ViewModels/Kit/Command.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>

using namespace nv;
using namespace nv::test;
using nv::ui::ChartSlotViewModel;
using nv::ui::ChartsViewModel;
using nv::ui::MainHoroscopeViewModel;
using nv::ui::SarvatobhadraCell;
using nv::ui::UiThemeManager;

using CellSet = QSet<QPoint>;
// Lets a cell set travel through QVariant, which the data table with a CellSet column and its
// QFETCH need. The points hold x = column and y = row, the reverse of the (row, column) order that
// cellAt takes.
Q_DECLARE_METATYPE(CellSet)

namespace {

/// Every division's ascendant five degrees into the sign after the division number, so each tile has a
/// first sign of its own: D-9 stands in Capricorn (its fixture answer), any other D-n in sign n mod 12 + 1.
QByteArray divisionAnswer(int division) {
    if (division == 9)
        return navamsaAnswer;
    // For D-7 this gives 7 * 30 + 5 = 215 degrees, inside the eighth sign (210 to 240). D-12 and
    // D-60 both wrap to 5 degrees, the first sign.
    const double ascendant = (division % 12) * 30 + 5;
    // The planets are the same for these divisions, so the ascendant is what tells one answer from
    // another.
    return QStringLiteral(R"({"ascendant":%1,"planets":[1.5,31.5,61.5,91.5],"specialPoints":[]})")
        .arg(ascendant)
        .toUtf8();
}

// Reads the division out of the recorded JSON body, matching the key whatever its case.
int divisionOf(const FakeCalcService::WireCall& call) {
    const QJsonObject request = QJsonDocument::fromJson(call.body).object();
    for (auto it = request.begin(); it != request.end(); ++it) {
        if (it.key().compare(QLatin1String("division"), Qt::CaseInsensitive) == 0)
            return it.value().toInt();
    }
    // A body without the key counts as 0, which equals none of the divisions the tests look for.
    return 0;
}

// Must stay in step with divisionAnswer: D-16 is answered at 4 * 30 + 5 = 125 degrees, which is
// sign 5, and 16 % 12 + 1 is 5 too. D-1 and D-9 are set apart because their ascendants come from
// fixtures, Cancer (4) and Capricorn (10).
int expectedSign(int division) {
    return division == 1 ? 4 : division == 9 ? 10 : division % 12 + 1;
}

// Titles in slot order, so one comparison covers both the names and their positions.
QStringList titlesOf(const ChartsViewModel& vm) {
    QStringList titles;
    for (const ChartSlotViewModel* slot : vm.gallerySlots())
        titles << slot->title();
    return titles;
}

// Takes (planet, nakshatra name) pairs and puts them in place of the fixture's grid rows, leaving
// the rest of the fixture result as it is. Row order is kept, since the order of the planets
// within a cell is under test.
std::shared_ptr<const TathKalaCalculationResult>
resultWithRows(const QList<std::pair<QString, QString>>& rows) {
    TathKalaCalculationResult result = fixtureResult();
    QList<TathKalaGridRowDto> gridRows;
    for (const auto& [planet, nakshatra] : rows) {
        TathKalaGridRowDto row;
        row.planet = planet;
        row.nakshatra = nakshatra;
        gridRows << row;
    }
    result.gridRows = gridRows;
    return std::make_shared<const TathKalaCalculationResult>(std::move(result));
}

// Collects the cells painted in the selection colour as (column, row) points, ready to compare
// with sets built by line().
CellSet selectedCells(const ChartsViewModel& vm) {
    CellSet cells;
    for (const SarvatobhadraCell* cell : vm.sarvatobhadraCells()) {
        if (cell->background() == ChartsViewModel::selectionColor)
            cells.insert(QPoint(cell->column(), cell->row()));
    }
    return cells;
}

/// (row, column) pairs from `from` by `step` while inside the grid.
CellSet line(int row, int column, int rowStep, int columnStep) {
    // The starting cell is left out, so callers insert it themselves. From row 0, column 1 with
    // step (1, 1) the set runs from row 1, column 2 to row 7, column 8: seven cells, ending where
    // the column would reach 9.
    CellSet cells;
    for (int r = row + rowStep, c = column + columnStep; r >= 0 && r <= 8 && c >= 0 && c <= 8;
         r += rowStep, c += columnStep)
        cells.insert(QPoint(c, r));
    return cells;
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and for data-driven tests around
// each row, so every run gets a newly installed fake service.
class ChartsViewModelTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

    // Releases the waiting calls for one division and leaves the others held. Gates that are
    // already open are skipped, and if several calls asked for the same division all of them are
    // answered.
    void answerDivision(int division) {
        for (auto& call : m_service->wireCalls) {
            if (divisionOf(call) == division && !call.gate->isOpen())
                call.gate->open(divisionAnswer(division));
        }
        settle();
    }

private slots:
    void init() { m_service = installFakeCalc(); }
    void cleanup() {
        // Waiting calls are cancelled while the service still exists, hence before the reset. The
        // theme is application-wide and the colour test changes it, so it is put back here as
        // well.
        cancelWaitingCalls(*m_service);
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"));
        m_service.reset();
    }

    // ---- gallery ----

    void beforeAnyChartTwelveEmptySlotsAndRefreshingDoesNothing() {
        ChartsViewModel vm;
        QCOMPARE(vm.gallerySlots().size(), 12);
        for (const ChartSlotViewModel* slot : vm.gallerySlots()) {
            QCOMPARE(slot->title(), QString());
            QVERIFY(!slot->houses());
            QCOMPARE(slot->firstSignNumber(), 1);
        }
        // With no chart to divide, a refresh must leave the titles empty and send nothing to the
        // service.
        vm.refreshSlots();
        QCOMPARE(titlesOf(vm), QStringList(12, QString()));
        QVERIFY(m_service->wireCalls.isEmpty());
        QVERIFY(!vm.calculationResult());
    }

    // Answers the divisions one at a time and checks that each reply lands in its own slot with
    // its own ascendant, then that a style change and a language switch keep the divisions already
    // fetched.
    void slotsFillAsTheirDivisionsArriveEachFromItsOwnAscendant() {
        makeCurrent(chartResult()); // a chart without divisions: each is fetched
        MainHoroscopeViewModel main;
        settle();
        ChartsViewModel* vm = main.chartsTab();
        // The trailing underscore is needed because Qt defines "slots" as a macro.
        const QList<ChartSlotViewModel*> slots_ = vm->gallerySlots();
        QCOMPARE(slots_.first()->title(), QStringLiteral("Rashi"));
        QCOMPARE(slots_.first()->firstSignNumber(), 4);
        QCOMPARE(slots_.first()->ascendantName(), QStringLiteral("Cancer"));
        QCOMPARE(slots_.first()->houses()->size(), 12);
        // The Rashi comes with the chart itself; the other eleven slots stay untitled until their
        // gates open.
        for (int i = 1; i < 12; ++i)
            QVERIFY2(slots_.at(i)->title().isEmpty(), qPrintable(QString::number(i)));

        // Listed in gallery order. Slot 0 is the Rashi, so the division at index i belongs to slot
        // i + 1: D-9 at index 0 fills slot 1, D-60 at index 10 fills slot 11.
        const QList<int> divisions{9, 2, 3, 4, 7, 10, 12, 16, 20, 30, 60};
        QSet<int> asked;
        for (const auto& call : m_service->wireCalls)
            asked.insert(divisionOf(call));
        // Checks that each division was requested, whatever the order of the calls and whatever
        // else was asked.
        for (int division : divisions)
            QVERIFY2(asked.contains(division), qPrintable(QString::number(division)));

        for (int i = 0; i < divisions.size(); ++i) {
            answerDivision(divisions.at(i));
            const ChartSlotViewModel* arrived = slots_.at(i + 1);
            // Polls while events are processed, because the reply may reach the slot some time
            // after its gate opens.
            QTRY_VERIFY(!arrived->title().isEmpty());
            QCOMPARE(arrived->firstSignNumber(), expectedSign(divisions.at(i)));
            QCOMPARE(arrived->houses()->size(), 12);
            // The following slot must still be empty, which shows that one answer does not fill
            // its neighbour. At the last division i + 2 is 12, past the end of the list, so the
            // check is skipped.
            if (i + 2 < slots_.size())
                QVERIFY(slots_.at(i + 2)->title().isEmpty());
        }
        QCOMPARE(titlesOf(*vm),
                 (QStringList{"Rashi", "Navamsa (D-9)", "Hora (D-2, 1/7 House)", "Parashara Drekkana (D-3)",
                              "Parashara Chaturthamsa (D-4)", "Saptamsa (D-7)", "Dasamsa (D-10)",
                              "Dwadasamsa (D-12)", "Shodasamsa (D-16)", "Vimsamsa (D-20)",
                              "Standard Trimsamsa (D-30)", "Shastyamsa (D-60)"}));
        QCOMPARE(slots_.at(1)->ascendantName(), QStringLiteral("Capricorn"));

        // A new style redraws all twelve and keeps their divisions.
        DisplayChartSettings display = vm->displaySettings();
        display.defaultChartStyle = static_cast<int>(NatalChartStyle::Guru);
        // Copies the houses by value before the update; comparing through the slot alone would set
        // the new houses against themselves.
        const QList<NatalChartHouse> navamsa = *slots_.at(1)->houses();
        vm->updateSettings(display);
        for (const ChartSlotViewModel* slot : slots_)
            QCOMPARE(slot->chartStyle(), NatalChartStyle::Guru);
        QCOMPARE(titlesOf(*vm).at(1), QStringLiteral("Navamsa (D-9)"));
        QCOMPARE(*slots_.at(1)->houses(), navamsa);

        // A language switch gives new slots, named in the new language as their divisions are in.
        QPointer<ChartSlotViewModel> old = slots_.first();
        // The switch destroys the old slots before apply returns, as the QPointer turning null
        // shows. From here on slots_ holds dangling pointers, so the checks below read
        // gallerySlots() again.
        LocalizationService::apply(QStringLiteral("si-LK"));
        QVERIFY(old.isNull());
        QCOMPARE(vm->gallerySlots().size(), 12);
        QCOMPARE(vm->gallerySlots().at(1)->title(),
                 LocalizationService::getString(QStringLiteral("NvString.Option.Divisional.Navamsa")));
        // Guards the comparison above: if the lookup gave back the English name, that comparison
        // could pass without any translation.
        QVERIFY(vm->gallerySlots().at(1)->title() != QStringLiteral("Navamsa (D-9)"));
        QCOMPARE(vm->gallerySlots().at(1)->chartStyle(), NatalChartStyle::Guru);
    }

    // When the recalculated chart reaches the view model ahead of its own language handling, slots
    // and cells must be kept and renamed rather than replaced, so that pointers to them stay
    // valid.
    void aChartComeAgainInTheNewLanguageRelabelsTheSlotsAndCellsInPlace() {
        makeCurrent(chartResult());
        // The chart asked again at a switch, come before the view model hears of the switch.
        const auto again = chartResult();
        ChartsViewModel* listening = nullptr;
        QObject session;
        // Connected before the view model is built, because Qt calls directly connected receivers
        // in the order they were connected. The session object bounds the connection's life: once
        // it is destroyed, later language switches no longer reach the captured locals.
        connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, &session, [&] {
            if (listening)
                listening->updateResult(again);
        });
        ChartsViewModel vm;
        listening = &vm;
        const QPointer<ChartSlotViewModel> rashi = vm.gallerySlots().first();
        const QList<SarvatobhadraCell*> cells = vm.sarvatobhadraCells();
        // The spies are created after construction, so they count what the switch causes and not
        // the first fill.
        QSignalSpy remade(&vm, &ChartsViewModel::gallerySlotsChanged);
        QSignalSpy relabelled(rashi.data(), &ChartSlotViewModel::chartChanged);

        LocalizationService::apply(QStringLiteral("si-LK"));
        QVERIFY(!rashi.isNull());
        QCOMPARE(remade.count(), 0);
        // Exactly one signal is expected, though the new result and the language change both
        // concern this slot.
        QCOMPARE(relabelled.count(), 1);
        QCOMPARE(rashi->title(),
                 LocalizationService::getString(QStringLiteral("NvString.Option.Divisional.Rashi")));
        QCOMPARE(rashi->ascendantName(), LocalizationService::getSignName(4));
        // Compares pointers, so it proves that the very same cell objects are still in the grid.
        QCOMPARE(vm.sarvatobhadraCells(), cells);
        QCOMPARE(vm.cellAt(0, 1)->caption(), LocalizationService::getNakshatraName(3));

        // Switching back runs the same listener again with the same result, and the slot must
        // survive a second time.
        LocalizationService::apply(QStringLiteral("en"));
        QVERIFY(!rashi.isNull());
        QCOMPARE(rashi->title(), QStringLiteral("Rashi"));
        QCOMPARE(vm.cellAt(0, 1)->caption(), LocalizationService::getNakshatraName(3));
    }

    void choosingTheShownModeRaisesNothingAndAChangeNotifiesInOrder() {
        ChartsViewModel vm;
        QStringList events;
        // A leading "~" marks the signal sent before the change, so a single list records the
        // order of both kinds.
        connect(&vm, &ChartsViewModel::propertyChanging, this, [&](const QString& n) { events << "~" + n; });
        connect(&vm, &ChartsViewModel::propertyChanged, this, [&](const QString& n) { events << n; });
        // Mode 0, the gallery, is the starting mode, so choosing it is no change and must stay
        // silent.
        vm.selectViewModeCommand()->execute(0);
        QVERIFY(events.isEmpty());
        QVERIFY(vm.isGalleryMode());

        vm.selectViewModeCommand()->execute(2);
        // The three derived flags are announced before SelectedViewMode itself. The comparison is
        // exact, so a reordered or repeated notification fails the test.
        QCOMPARE(events, (QStringList{"~SelectedViewMode", "IsGalleryMode", "IsSudarshanaMode",
                                      "IsSarvatobhadraMode", "SelectedViewMode"}));
        QVERIFY(vm.isSarvatobhadraMode());
        QVERIFY(!vm.isGalleryMode() && !vm.isSudarshanaMode());
        // Repeated calls must hand out the same command object, not a new one each time.
        QCOMPARE(vm.selectViewModeCommand(), vm.selectViewModeCommand());
    }

    // Blank covers the empty string and white space alike, and "#000000" is treated as unset too.
    // A themed row expects the theme's ink; "#336699" must come through unchanged.
    void blankOrBlackColoursFallBackToTheThemeInk_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("themed");
        QTest::newRow("empty, light theme") << "nv-light"
                                            << "" << true;
        QTest::newRow("white space, dark theme") << "nv-dark"
                                                 << "   " << true;
        QTest::newRow("black, light theme") << "nv-light"
                                            << "#000000" << true;
        QTest::newRow("a colour of the user's stays") << "nv-light"
                                                      << "#336699" << false;
    }
    void blankOrBlackColoursFallBackToTheThemeInk() {
        QFETCH(QString, theme);
        QFETCH(QString, colour);
        QFETCH(bool, themed);
        UiThemeManager::apply(qApp, theme);
        const QColor ink(UiThemeManager::getChartDefaults(theme).textColor);
        ChartsViewModel vm;
        DisplayChartSettings display;
        // Text and line get the same input, so one expected colour serves for both brushes.
        display.colorsAndFonts.textColor = colour;
        display.colorsAndFonts.lineColor = colour;
        vm.updateSettings(display);
        const QColor expected = themed ? ink : QColor(colour);
        QCOMPARE(vm.chartForeground().color(), expected);
        QCOMPARE(vm.chartLineBrush().color(), expected);
        // The highlight is left at its default in these settings and must follow the theme in all
        // the rows, including the one with the user's own colour.
        QCOMPARE(vm.chartHighlightBrush().color(),
                 QColor(UiThemeManager::getChartDefaults(theme).highlightColor));
    }

    // ---- Sarvatobhadra ----

    void beforeAChartTheCellsAreBlankAndSelectingRestoresDefaults() {
        ChartsViewModel vm;
        QCOMPARE(vm.sarvatobhadraCells().size(), 81);
        for (int i = 0; i < 81; ++i) {
            const SarvatobhadraCell* cell = vm.sarvatobhadraCells().at(i);
            // The cells lie row by row: index 13 is row 1, column 4.
            QCOMPARE(cell->row() * 9 + cell->column(), i);
            QCOMPARE(cell->caption(), QString());
            QVERIFY(!cell->background());
        }
        // Backgrounds are unset until something paints them. Selecting the centre marks no lines
        // but still gives all 81 cells their default background, even without a chart.
        vm.selectSarvaCellCommand()->execute(QVariant::fromValue(vm.cellAt(4, 4)));
        for (const SarvatobhadraCell* cell : vm.sarvatobhadraCells())
            QCOMPARE(cell->background(),
                     ChartsViewModel::getCellDefaultBackground(cell->row(), cell->column()));
    }

    // The ring starts with 3 at row 0, column 1 and skips the corners. The top row holds 3 to 9,
    // the right column 10 to 16, and the bottom row, read right to left, 17 to 21, then Abhijit,
    // then 22. The left column, read upwards, holds 23 to 27, then 1 and 2.
    void theOuterRingRunsClockwiseWithAbhijitBeforeShravana_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("nakshatra"); // 28: Abhijit
        QTest::newRow("Krittika top left") << 0 << 1 << 3;
        QTest::newRow("Ashlesha top right") << 0 << 7 << 9;
        QTest::newRow("Magha right top") << 1 << 8 << 10;
        QTest::newRow("Anuradha bottom right") << 8 << 7 << 17;
        QTest::newRow("Abhijit after Uttara Ashadha") << 8 << 2 << 28;
        QTest::newRow("Shravana bottom left") << 8 << 1 << 22;
        QTest::newRow("Revati left") << 3 << 0 << 27;
        QTest::newRow("Bharani left top") << 1 << 0 << 2;
    }
    void theOuterRingRunsClockwiseWithAbhijitBeforeShravana() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, nakshatra);
        ChartsViewModel vm;
        vm.updateResult(chartResult());
        const SarvatobhadraCell* cell = vm.cellAt(row, column);
        // 28 is this table's own mark for Abhijit, so it is compared with a literal and not passed
        // to getNakshatraName.
        QCOMPARE(cell->caption(), nakshatra == 28 ? QStringLiteral("Abhijit")
                                                  : LocalizationService::getNakshatraName(nakshatra));
        QCOMPARE(cell->background(), QColor(0xFF, 0x80, 0x00));
        QCOMPARE(cell->foreground(), QColor(Qt::black));
    }

    void selectingANakshatraMarksItsThreeLines_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<CellSet>("marked");
        // Sets are joined with +. Down the column gives 8 cells, down to the right 7 and down to
        // the left just 1, row 1, column 0, where the grid ends. With the chosen cell itself, 17
        // are marked.
        CellSet krittika = line(0, 1, 1, 0) + line(0, 1, 1, 1) + line(0, 1, 1, -1);
        krittika.insert(QPoint(1, 0));
        QTest::newRow("Krittika: down to Shravana, across to Vishakha, and Bharani") << 0 << 1 << krittika;
        CellSet revati = line(3, 0, 0, 1) + line(3, 0, 1, 1) + line(3, 0, -1, 1);
        // The point is column 0, row 3: the chosen cell, which line() leaves out. The three lines
        // add 8, 5 and 3 cells, 17 in all.
        revati.insert(QPoint(0, 3));
        QTest::newRow("Revati: row 3, down to Mula, up to Mrigashira") << 3 << 0 << revati;
        QTest::newRow("a corner only restores") << 0 << 0 << CellSet();
        QTest::newRow("an inner cell only restores") << 4 << 4 << CellSet();
    }
    void selectingANakshatraMarksItsThreeLines() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(CellSet, marked);
        ChartsViewModel vm;
        vm.updateResult(chartResult());
        // Leaves marks from another nakshatra behind, so the checks below also prove that a new
        // choice clears the old one, even when a corner or an inner cell is chosen.
        vm.selectSarvaCellCommand()->execute(QVariant::fromValue(vm.cellAt(2, 8))); // an earlier choice
        vm.selectSarvaCellCommand()->execute(QVariant::fromValue(vm.cellAt(row, column)));
        QCOMPARE(selectedCells(vm), marked);
        for (const SarvatobhadraCell* cell : vm.sarvatobhadraCells()) {
            if (!marked.contains(QPoint(cell->column(), cell->row())))
                QCOMPARE(cell->background(),
                         ChartsViewModel::getCellDefaultBackground(cell->row(), cell->column()));
        }
    }

    // Checks the far ends of the lines by nakshatra name, without relying on line(). From row 0,
    // column 1 the diagonal reaches row 7, column 8, nakshatra 16; from row 3, column 0 the upward
    // one ends at row 0, column 3, nakshatra 5.
    void spotChecksOfTheSpelledOutLines() {
        ChartsViewModel vm;
        vm.updateResult(chartResult());
        vm.selectSarvaCellCommand()->execute(QVariant::fromValue(vm.cellAt(0, 1)));
        QCOMPARE(vm.cellAt(8, 1)->caption(), LocalizationService::getNakshatraName(22));
        QCOMPARE(vm.cellAt(7, 8)->caption(), LocalizationService::getNakshatraName(16));
        QCOMPARE(vm.cellAt(7, 8)->background(), ChartsViewModel::selectionColor);
        vm.selectSarvaCellCommand()->execute(QVariant::fromValue(vm.cellAt(3, 0)));
        QCOMPARE(vm.cellAt(3, 8)->caption(), LocalizationService::getNakshatraName(12));
        QCOMPARE(vm.cellAt(8, 5)->caption(), LocalizationService::getNakshatraName(19));
        QCOMPARE(vm.cellAt(0, 3)->caption(), LocalizationService::getNakshatraName(5));
        QCOMPARE(vm.cellAt(0, 3)->background(), ChartsViewModel::selectionColor);
    }

    // Two planets sharing a nakshatra are joined with a space in row order, even with another row
    // between them. A name that matches no cell is dropped without disturbing the rest.
    void bodiesStandInTheirNakshatraInRowOrder() {
        ChartsViewModel vm;
        const QString rohini = LocalizationService::getNakshatraName(4);
        vm.updateResult(resultWithRows({{"Moon", rohini},
                                        {"Sun", "Nowhere"},
                                        {"Jupiter", rohini},
                                        {"Mars", QStringLiteral("Abhijit")}}));
        QCOMPARE(vm.cellAt(0, 2)->caption(), rohini);
        QCOMPARE(vm.cellAt(0, 2)->planets(), LocalizationService::getBodyAbbreviation("Moon") + " " +
                                                 LocalizationService::getBodyAbbreviation("Jupiter"));
        QCOMPARE(vm.cellAt(8, 2)->planets(), LocalizationService::getBodyAbbreviation("Mars"));
        // Joins the planets of the whole grid, to show that the unmatched Sun was not put in some
        // other cell.
        QString everywhere;
        for (const SarvatobhadraCell* cell : vm.sarvatobhadraCells())
            everywhere += cell->planets();
        QVERIFY(!everywhere.contains(LocalizationService::getBodyAbbreviation("Sun")));
    }

    // One character gives 32, two give 20 and the five of "Mesha" give 14. The second row looks
    // like a single letter but is a letter plus a combining sign, so it counts as two. An empty
    // caption gets the largest size.
    void captionSizeFollowsItsLength_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("size");
        QTest::newRow("one letter") << QStringLiteral("අ") << 32.0;
        QTest::newRow("a letter with its sign") << QStringLiteral("අං") << 20.0;
        QTest::newRow("a sign name") << QStringLiteral("Mesha") << 14.0;
        QTest::newRow("nothing") << QString() << 32.0;
    }
    void captionSizeFollowsItsLength() {
        QFETCH(QString, caption);
        QFETCH(double, size);
        QCOMPARE(ChartsViewModel::captionSize(caption), size);
    }

    void theFixedCaptionsAndTheirSizesInTheGrid() {
        ChartsViewModel vm;
        vm.updateResult(chartResult());
        // 81 cells less the 28 of the nakshatra ring leave 53: the 7 by 7 inner square (49) and
        // the four corners.
        QCOMPARE(ChartsViewModel::getSarvaStaticCaptions().size(), 53);
        QCOMPARE(vm.cellAt(5, 3)->caption(), QStringLiteral("අං"));
        QCOMPARE(vm.cellAt(5, 3)->fontSize(), 20.0);
        QCOMPARE(vm.cellAt(3, 2)->caption(), QStringLiteral("Mesha"));
        QCOMPARE(vm.cellAt(3, 2)->fontSize(), 14.0);
        QCOMPARE(vm.cellAt(0, 0)->fontSize(), 32.0);
        QCOMPARE(vm.cellAt(4, 4)->caption(), QStringLiteral("Purna"));
        QCOMPARE(vm.cellAt(4, 4)->background(), QColor(0xF0, 0xE6, 0x8C));
    }

    void openingOnACurrentChartFillsGridAndGallery() {
        // The chart is made current before the view model exists, and updateResult is not called
        // here, so construction alone must pick it up and fill both grid and first slot.
        makeCurrent(chartResult());
        ChartsViewModel vm;
        QVERIFY(vm.calculationResult());
        QCOMPARE(vm.cellAt(0, 1)->caption(), LocalizationService::getNakshatraName(3));
        QCOMPARE(vm.gallerySlots().first()->title(), QStringLiteral("Rashi"));
    }
};

// The moc include has to stay below the class, because the test class is declared with Q_OBJECT in
// a source file and the generated code needs its full definition.
NV_TEST_CLASS(ChartsViewModelTest)
#include "ChartsViewModelTest.moc"
