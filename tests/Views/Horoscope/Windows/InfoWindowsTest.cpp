/*
 * Opens the information windows through the window service and checks what a user would see:
 * sizes, titles, headings, cell texts, scrolling and theme colours. Each window test hands a view
 * model to open(), which finds the newly shown top-level widget, and then looks up inner widgets
 * by object name or type. The application is set up once for the whole class, while the language
 * goes back to English before each test because several tests switch it. Closing the windows after
 * each test keeps one test's windows out of the next one's search. The last test opens no window
 * and compares brushes with the palette of each theme.
 */
#include "NvTest.h"

#include "App/App.h"
#include "Models/Chart/VargaTables.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AnalysisViewModel.h"
#include "ViewModels/Horoscope/ChartInfoViewModel.h"
#include "ViewModels/Horoscope/ShadvargaViewModel.h"
#include "ViewModels/Horoscope/VahanaInfoViewModel.h"
#include "ViewModels/Horoscope/ZoomedGridViewModel.h"
#include "ViewModels/Kit/WindowService.h"
#include "Views/Controls/ScreenFit.h"
#include "Views/Horoscope/Windows/VahanaInfoWindow.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

using namespace nv;
using namespace nv::ui;

namespace {

// Builds a grid row whose status and sub-sub texts differ from the other fields, so a test reading
// columns 6 and 10 notices when two columns are swapped. Fields not set here keep their defaults.
TathKalaGridRowDto gridRow(const QString& planet, const QString& sign = QStringLiteral("Aries")) {
    TathKalaGridRowDto row;
    row.planet = planet;
    row.sign = sign;
    row.status = QStringLiteral("Exalted");
    row.subSub = QStringLiteral("Ke");
    return row;
}

// Builds one division entry. The sign is a parameter because the layout tests tell cells apart by
// it, while the longitude is the same in each entry.
ShadvargaColumnDto division(const QString& name, const QString& sign = QStringLiteral("Leo")) {
    ShadvargaColumnDto column;
    column.divisionName = name;
    column.sign = sign;
    column.longitude = QStringLiteral("12°34'");
    return column;
}

/// The window that opening `model` through the installed service shows.
template <class VM> QWidget* open(std::unique_ptr<VM> model) {
    // The windows are listed before opening because the result is found by comparison: a top-level
    // widget that was not in this list must have come from the call below.
    const QWidgetList before = QApplication::topLevelWidgets();
    WindowService::current().open(std::move(model));
    // Visibility is checked too, since opening may create hidden helper widgets that are also
    // top-level.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget) && widget->isVisible())
            return widget;
    }
    // Null means that no new visible window appeared. Callers check for it before they use the
    // pointer.
    return nullptr;
}

// Reads the headings from the model in column order, so the result shows the current language even
// when the view has not repainted yet.
QStringList headers(const QTableView* table) {
    QStringList texts;
    for (int i = 0; i < table->model()->columnCount(); ++i)
        texts << table->model()->headerData(i, Qt::Horizontal).toString();
    return texts;
}

// Reads the widths from the view, which holds the sizes in use, and not from the model.
QList<int> widths(const QTableView* table) {
    QList<int> list;
    for (int i = 0; i < table->model()->columnCount(); ++i)
        list << table->columnWidth(i);
    return list;
}

} // namespace

// Q_OBJECT in a source file makes the moc include at the end necessary: without it the private
// slots have no meta-object code and the test class does not link.
class InfoWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test. The application object stays alive in m_app, so the
    // services it sets up serve all tests of the class.
    void initTestCase() {
        m_app = std::make_unique<App>(qApp);
        m_app->initialize();
    }
    // Undoes the switch to si-LK made by some tests, since the expected texts below are English.
    void init() { LocalizationService::apply(QStringLiteral("en")); }
    // Closing alone can leave a window waiting for deletion. Sending the deferred deletions here
    // destroys such windows at once, instead of at some later turn of the event loop inside
    // another test.
    void cleanup() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Checks that markup in the text is shown as typed, and that a long text scrolls between a
    // header and a close button that stay in place.
    void analysisShowsServerTextAsPlainMonospacedScrollingText() {
        // Five hundred lines cannot fit into a window 500 pixels high, so the scroll bar must have
        // a range.
        QStringList lines;
        for (int i = 0; i < 500; ++i)
            lines << QStringLiteral("line %1").arg(i);
        QWidget* window = open(std::make_unique<AnalysisViewModel>(
            AnalysisResultDto{QStringLiteral("House 1"), QStringLiteral("<b>x</b>\n") + lines.join(u'\n')}));
        // A failed QVERIFY returns from the test, which keeps the lines below from using a null
        // window.
        QVERIFY(window);
        // Scroll ranges and child positions are final only after the window has been laid out, so
        // the test waits for it to be exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("House 1"));
        QCOMPARE(window->size(), QSize(600, 500));
        auto* content = window->findChild<QLabel*>(QStringLiteral("Content"));
        QCOMPARE(content->textFormat(), Qt::PlainText);
        QVERIFY(content->text().startsWith(QStringLiteral("<b>x</b>\nline 0")));
        // QFontInfo describes the font the system really picked, whereas the label's own font only
        // tells what was asked for.
        QVERIFY(QFontInfo(content->font()).fixedPitch());

        auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("ContentScroll"));
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        auto* band = window->findChild<QLabel*>(QStringLiteral("HeaderText"));
        auto* close = window->findChild<QPushButton*>(QStringLiteral("CloseButton"));
        // Both positions are taken in window coordinates before scrolling. If the band or the
        // button were inside the scrolled content, moving to the end would shift them and the
        // comparisons below would fail.
        const QPoint bandAt = band->mapTo(window, QPoint());
        const QPoint closeAt = close->mapTo(window, QPoint());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCOMPARE(band->mapTo(window, QPoint()), bandAt);
        QCOMPARE(close->mapTo(window, QPoint()), closeAt);
        QVERIFY(close->geometry().bottom() < window->height());

        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!window->isVisible());
    }

    // Opening a second model of the same type must not reuse or replace the first window, and
    // closing one must leave the other open.
    void analysesOpenIndependentWindowsAndAnEmptyTitleStaysEmpty() {
        QWidget* first = open(std::make_unique<AnalysisViewModel>(
            AnalysisResultDto{QStringLiteral("House 2"), QStringLiteral("one")}));
        // Both strings are null here. The window must show them as empty and not put a default
        // title in their place.
        QWidget* second = open(std::make_unique<AnalysisViewModel>(AnalysisResultDto{QString(), QString()}));
        QVERIFY(first && second && first != second);
        QCOMPARE(second->windowTitle(), QString());
        QCOMPARE(second->findChild<QLabel*>(QStringLiteral("HeaderText"))->text(), QString());
        QCOMPARE(first->findChild<QLabel*>(QStringLiteral("Content"))->text(), QStringLiteral("one"));
        first->close();
        QVERIFY(second->isVisible());
    }

    // Headings are looked up again when the language changes, but the title stays as it was when
    // the window opened.
    void chartInformationIsASnapshotWhoseHeadersFollowTheLanguage() {
        VargaTables tables;
        // The grid rows are optional, so the map has to be created before a mode can be inserted.
        tables.gridRows.emplace();
        tables.gridRows->insertOrAssign(MainGridMode::BasicBody, QList{gridRow("Su"), gridRow("Mo")});
        QWidget* window = open(std::make_unique<ChartInfoViewModel>(
            tables, NatalChartDivisionOption(QStringLiteral("Navamsa (D-9)"), 9)));
        QVERIFY(window);
        // The designed size, unless the screen is smaller.
        QCOMPARE(window->size(), QSize(950, 500).boundedTo(ScreenFit::room()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Information - Navamsa (D-9)"));
        auto* table = window->findChild<QTableView*>();
        QCOMPARE(headers(table), QStringList({"Planet", "Rashi", "Sputa", "House", "Nakshatra", "Pada",
                                              "Status", "Avastha", "Lord", "Sub", "Sub-sub", "Sayanadi"}));
        // The given widths, widened where a heading would otherwise be cut.
        const QList<int> given{60, 100, 100, 60, 120, 50, 100, 80, 60, 60, 60, 100};
        // The expected width is the larger of the two values. A column given 60 becomes 75 if its
        // heading needs 75, and stays 60 if the heading needs only 40. The given widths add up to
        // 950, the designed width of the window.
        for (int i = 0; i < given.size(); ++i)
            QCOMPARE(table->columnWidth(i), std::max(given.at(i), table->horizontalHeader()->sectionSizeHint(i)));
        // Interactive mode lets the user drag the columns, so the widths above are only starting
        // values.
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        QCOMPARE(table->model()->rowCount(), 2);
        // Row 1 is the second row passed in, which shows that the input order is kept. Columns 6
        // and 10 are Status and Sub-sub in the heading list above.
        QCOMPARE(table->model()->index(1, 0).data().toString(), QStringLiteral("Mo"));
        QCOMPARE(table->model()->index(0, 6).data().toString(), QStringLiteral("Exalted"));
        QCOMPARE(table->model()->index(0, 10).data().toString(), QStringLiteral("Ke"));

        // The language changes while the window is open, so what follows tests an update and not a
        // fresh window.
        LocalizationService::apply(QStringLiteral("si-LK"));
        const QStringList sinhala = headers(table);
        QCOMPARE(sinhala.at(1), LocalizationService::getString(QStringLiteral("NvString.ChartInfo.Rashi")));
        // Comparing with the lookup alone would also pass if the lookup fell back to the English
        // text, so the heading must differ from the English one as well.
        QVERIFY(sinhala.at(1) != QStringLiteral("Rashi"));
        QCOMPARE(sinhala.at(6), LocalizationService::getString(QStringLiteral("NvString.Main.Grid.Status")));
        QVERIFY(sinhala.at(6) != QStringLiteral("Status"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Information - Navamsa (D-9)"));
        // A Sinhala heading wider than its column widens the column instead of being cut.
        QHeaderView* header = table->horizontalHeader();
        // Only a lower limit is checked, because a column whose given width already exceeds the
        // heading keeps that width.
        for (int i = 0; i < header->count(); ++i)
            QVERIFY2(table->columnWidth(i) >= header->sectionSizeHint(i), qPrintable(sinhala.at(i)));
    }

    // Covers fixed column widths wider than the window, cells that refuse editing, and a title
    // that does not follow the language.
    void zoomedGridScrollsSidewaysIsReadOnlyAndKeepsItsEnglishTitle() {
        QWidget* window = open(std::make_unique<ZoomedGridViewModel>(QList{gridRow("Su"), gridRow("Ma")}));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The designed size, unless the screen is smaller.
        QCOMPARE(window->size(), QSize(1200, 700).boundedTo(ScreenFit::room()));
        auto* table = window->findChild<QTableView*>();
        // These widths add up to 1360 pixels, more than the 1200 of the window, so the horizontal
        // scroll bar checked below must have a range.
        const QList<int> expected{120, 120, 160, 80, 140, 80, 100, 100, 100, 120, 120, 120};
        QCOMPARE(widths(table), expected);
        QVERIFY(table->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(headers(table).at(1), QStringLiteral("Sign"));
        QCOMPARE(headers(table).last(), QStringLiteral("Status"));
        QCOMPARE(table->model()->index(1, 0).data().toString(), QStringLiteral("Ma"));

        const QModelIndex cell = table->model()->index(0, 0);
        QVERIFY(!(table->model()->flags(cell) & Qt::ItemIsEditable));
        // Mouse events of a table go to its viewport, and visualRect gives coordinates in that
        // viewport, so the double click lands in the middle of the first cell.
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        // Qt's default editor for text is a line edit inside the table. Finding none shows that
        // the double click started no editing, in addition to the flag check.
        QVERIFY(!table->findChild<QLineEdit*>());

        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(headers(table).at(1), LocalizationService::getString(QStringLiteral("NvString.Table.Sign")));
        QVERIFY(headers(table).at(1) != QStringLiteral("Sign"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Planetary Information"));
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("HeaderText"))->text(),
                 QStringLiteral("Planetary Information"));
    }

    // The title follows the language, while the sentence about Saturn keeps the language in which
    // it was built.
    void theVahanaWindowShowsTheVehiclesAndKeepsItsSentencesLanguage() {
        TathKalaCalculationResult result;
        // The insights are optional and have to be filled before the vahana can be set on them.
        result.insights = ChartInsights{};
        result.insights->vahana = VahanaInfo{QStringLiteral("Horse"), QStringLiteral("Travel <b>and</b> gain"),
                                             QStringLiteral("Elephant"), QStringLiteral("Steady fortune")};
        ChartDto transit;
        // One nakshatra spans 360 / 27 = 13.3333 degrees. The value 13.3334 lies just past that
        // border, so the second nakshatra is expected, and a calculation that rounds down too far
        // would give the first.
        transit.planets = QList<PlanetPositionDto>{{QStringLiteral("Sa"), 1, 13.3334}};
        result.transitChart = transit;
        // The cast gives null both when no window opened and when a window of another class did,
        // so one check covers both.
        auto* window = qobject_cast<VahanaInfoWindow*>(open(std::make_unique<VahanaInfoViewModel>(result)));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(500, 400));
        QCOMPARE(window->windowTitle(), QStringLiteral("Saturn's Vehicle (Sani Vahana)"));
        QVERIFY(!window->windowIcon().isNull());
        QVERIFY(!window->parentWidget());
        // Built while English is still active and kept, so that the comparison after the switch is
        // against the English sentence.
        const QString sentence = QStringLiteral("Transit Saturn is currently in %1 nakshatra.")
                                     .arg(LocalizationService::getNakshatraName(2));
        QCOMPARE(window->saturnLine()->text(), sentence);
        // The slant may come from the font or from a style sheet, and either is accepted.
        QVERIFY(window->saturnLine()->font().italic() || window->saturnLine()->styleSheet().contains("italic"));
        QCOMPARE(window->transitName()->text(), QStringLiteral("Horse"));
        QCOMPARE(window->transitResult()->textFormat(), Qt::PlainText);
        QCOMPARE(window->transitResult()->text(), QStringLiteral("Travel <b>and</b> gain"));
        QCOMPARE(window->natalName()->text(), QStringLiteral("Elephant"));
        QCOMPARE(window->natalResult()->text(), QStringLiteral("Steady fortune"));
        QCOMPARE(QFontInfo(window->natalName()->font()).pixelSize(), 16);

        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(window->windowTitle(), LocalizationService::getString(QStringLiteral("NvString.Window.Vahana.Title")));
        QCOMPARE(window->saturnLine()->text(), sentence);
    }

    // An empty result has neither insights nor a transit chart. The window must still open, with
    // its headings in place and nothing under them.
    void aChartWithoutAVahanaShowsBothHeadingsAndEmptyTexts() {
        auto* window =
            qobject_cast<VahanaInfoWindow*>(open(std::make_unique<VahanaInfoViewModel>(TathKalaCalculationResult{})));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Collecting the visible non-empty labels catches any unexpected placeholder text, which
        // checking only the known labels would miss.
        QStringList shown;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                shown << label->text();
        // The order of the children is not the order on screen, so the texts are sorted before
        // they are compared.
        shown.sort();
        QCOMPARE(shown, (QStringList{"By Birth (Janmaye)", "By Transit (Gocharaye)", "Saturn's Vehicle (Sani Vahana)"}));
        for (QLabel* label : {window->saturnLine(), window->transitName(), window->transitResult(),
                              window->natalName(), window->natalResult()})
            QCOMPARE(label->text(), QString());
    }

    // Each case gives the rows, the headings expected from them and the signs expected in the
    // bottom line. In the third case the second row names its divisions X and Y, yet the headings
    // stay D-1 to D-3, because its entries are placed by position.
    void shadvargaLaysOutTheFirstRowsDivisions_data() {
        QTest::addColumn<QList<ShadvargaRowDto>>("rows");
        QTest::addColumn<QStringList>("divisionHeaders");
        QTest::addColumn<QStringList>("lastPlanetSigns");

        QTest::newRow("no rows: banner and Planet only")
            << QList<ShadvargaRowDto>() << QStringList() << QStringList();
        const QList<ShadvargaColumnDto> three{division("D-1", "Aries"), division("D-2", "Leo"),
                                              division("D-3", "Virgo")};
        // With a single planet the first line is also the last, so its own signs are expected.
        QTest::newRow("three divisions")
            << QList{ShadvargaRowDto{QStringLiteral("Su"), three}} << QStringList({"D-1", "D-2", "D-3"})
            << QStringList({"Aries", "Leo", "Virgo"});
        // The divisions come from the first row; a shorter row leaves its missing cell empty.
        QTest::newRow("second row with two entries")
            << QList{ShadvargaRowDto{QStringLiteral("Su"), three},
                     ShadvargaRowDto{QStringLiteral("Mo"),
                                     QList{division("X", "Cancer"), division("Y", "Libra")}}}
            << QStringList({"D-1", "D-2", "D-3"}) << QStringList({"Cancer", "Libra", ""});
    }
    void shadvargaLaysOutTheFirstRowsDivisions() {
        QFETCH(QList<ShadvargaRowDto>, rows);
        QFETCH(QStringList, divisionHeaders);
        QFETCH(QStringList, lastPlanetSigns);
        QWidget* window = open(std::make_unique<ShadvargaViewModel>(rows));
        QVERIFY(window);
        // The designed size, unless the screen is smaller.
        QCOMPARE(window->size(), QSize(1000, 600).boundedTo(ScreenFit::room()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Shadvargaya (Divisional Summary)"));
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("HeaderText"))->text(),
                 QStringLiteral("Shadvargaya - Planetary Summary across Divisions"));
        auto* planets = window->findChild<QWidget*>(QStringLiteral("PlanetColumn"));
        QCOMPARE(planets->width(), 80);
        QStringList actualHeaders;
        QStringList signs;
        // The columns are numbered from 0, and the loop ends at the first number that is not
        // found. Without rows it ends at once and both lists stay empty, as the first case
        // expects.
        for (int i = 0;; ++i) {
            auto* column = window->findChild<QWidget*>(QStringLiteral("DivisionColumn%1").arg(i));
            if (!column)
                break;
            actualHeaders << column->findChildren<QLabel*>().first()->text();
            const QList<QLabel*> columnSigns = column->findChildren<QLabel*>(QStringLiteral("Sign"));
            // Each division needs one sign label per planet, even where a row has no entry. For
            // the short row this is why the third column yields an empty sign and not the sign of
            // the planet above.
            QCOMPARE(columnSigns.size(), rows.size());
            signs << columnSigns.last()->text();
        }
        QCOMPARE(actualHeaders, divisionHeaders);
        QCOMPARE(signs, lastPlanetSigns);
    }

    // Checks that an oversized text does not widen its column, and that the planet names stay
    // level with their divisions.
    void shadvargaLinesMeetAndLongTextsAreClipped() {
        const QString longSign(30, u'W');
        QWidget* window = open(std::make_unique<ShadvargaViewModel>(
            QList{ShadvargaRowDto{QStringLiteral("Su"), QList{division("D-1", longSign)}},
                  ShadvargaRowDto{QStringLiteral("Mo"), QList{division("D-1")}}}));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* sign = window->findChildren<QLabel*>(QStringLiteral("Sign")).first();
        // The label keeps the full text at a width of 80 pixels, although the text needs more. The
        // excess is therefore cut when drawn and not removed from the string.
        QCOMPARE(sign->text(), longSign);
        QCOMPARE(sign->width(), 80);
        QVERIFY(sign->fontMetrics().horizontalAdvance(longSign) > 80);
        // Every planet line sits at the same height in the planet column and in a division column.
        auto* planet = window->findChild<QWidget*>(QStringLiteral("PlanetColumn"));
        // The last label of the planet column and the last sign label both belong to the second
        // row, Mo. The first row would prove less, since a difference in line height only shows
        // from the second line on.
        auto* mo = planet->findChildren<QLabel*>().last();
        auto* moSign = window->findChildren<QLabel*>(QStringLiteral("Sign")).last();
        QCOMPARE(mo->text(), QStringLiteral("Mo"));
        // The parents are compared because they form the lines, while the labels inside may sit at
        // different heights. Mapping to the window gives both columns a common origin.
        QCOMPARE(mo->parentWidget()->mapTo(window, QPoint()).y(),
                 moSign->parentWidget()->mapTo(window, QPoint()).y());

        // A second window, here without rows, must open beside the first and leave it visible.
        QWidget* another = open(std::make_unique<ShadvargaViewModel>(QList<ShadvargaRowDto>()));
        QVERIFY(another && another != window && window->isVisible());
    }

    // Applies each theme in turn and checks that the brushes under the toolkit's own keys take
    // their colours from that theme's palette. A brush left over from the previous theme shows up
    // as a mismatch.
    void toolkitBrushesFollowEachTheme() {
        for (const UiThemeDefinition& theme : UiThemeManager::themes()) {
            UiThemeManager::applyTheme(qApp, &theme, 1.0);
            auto colour = [](const char* key) { return UiThemeManager::color(QLatin1String(key)); };
            auto brush = [](const char* key) { return UiThemeManager::brush(QLatin1String(key)).color(); };
            const QColor header = theme.palette.panelHeader;
            // Both chrome brushes share the panel header colour, so a change to that palette entry
            // affects the two together.
            QCOMPARE(brush("SystemControlBackgroundChromeMediumLowBrush"), header);
            QCOMPARE(brush("SystemControlBackgroundChromeMediumBrush"), header);
            QCOMPARE(brush("SystemControlBorderBaseLowBrush"), theme.palette.subtleBorder);
            QCOMPARE(brush("SystemControlForegroundAccentBrush"), theme.palette.accent);
            QCOMPARE(brush("SystemControlHighlightAccentBrush"), theme.palette.accent);
            // The text on accent areas is compared with the theme's resource colour, read after
            // the theme was applied, and not with a palette field.
            QCOMPARE(brush("SystemControlHighlightAltBaseHighBrush"), colour("NvTextOnAccentColor"));
        }
    }

private:
    std::unique_ptr<App> m_app;
};

NV_TEST_CLASS(InfoWindowsTest)
#include "InfoWindowsTest.moc"
