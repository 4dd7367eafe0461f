#include "NvTest.h"

#include "DemoDashboard.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "Models/Dashboard/DashboardLayoutBounds.h"
#include "ViewModels/Kit/Command.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Dashboard/DashboardLayoutStore.h"
#include "Services/Localization/UiPreferencesStore.h"
#include "Services/Messaging/Messenger.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <csignal>
#include <numeric>
#include <sys/resource.h>

// The metatype lets a whole layout be a test data column, as removeEmptyTrack adds and fetches it.
Q_DECLARE_METATYPE(nv::DashboardLayoutSettings)

using namespace nv;
using namespace nv::ui;
using nv::test::DemoDashboard;

namespace {

/// A surface on the demo dashboard, with stand-in widgets and the layout file of this test.
struct Fixture {
    // Declared before the surface, so the surface is destroyed first, while the view model it was
    // given still exists.
    DemoDashboard vm;
    InteractiveDashboardControl surface;

    // Only prepares the surface and does not attach it, so a test can still swap a widget factory,
    // write a layout file or turn on edit mode before anything is built.
    explicit Fixture(std::optional<DashboardLayoutSettings> layout = std::nullopt) {
        // Without a layout argument the view model keeps the demo dashboard's own default, which
        // several tests below count tracks and widgets on.
        if (layout)
            vm.layout = *layout;
        // The surface takes its file name from the view model, so the path that init removes and
        // the tests open is the one the surface reads and saves.
        surface.setLayoutFileName(vm.layoutFileName());
        nv::test::registerStandIns(surface);
    }
    // Loads the layout and, unless buildOnFirstShow was called, builds the controls before
    // returning; several tests read them straight afterwards without processing events.
    void attach() { surface.setViewModel(&vm); }
    void show(QSize size = {1000, 600}) {
        surface.resize(size);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        settle();
    }
    /// Runs the rebuilds asked from inside widgets, then shows what they built.
    static void settle() {
        // The first round runs the queued rebuild, the second the events which that rebuild posted
        // in turn, such as layout requests.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Gives the first placement of the kind in the surface's current layout, and aborts the run
    // when there is none. The reference points into that layout, so copy the id out before an
    // action that changes the widget list.
    const WidgetPlacement& placement(DashboardWidgetType type) const {
        for (const WidgetPlacement& p : surface.layout().widgets)
            if (p.type == type)
                return p;
        qFatal("no placement of that kind");
    }
    // Climbs from the widget's control to the panel of its slot. Widgets stacked in one cell share
    // that panel, so comparing two results tells whether they are stacked. Returns null when the
    // widget has no control yet.
    QWidget* slotPanel(const QUuid& id) const {
        QWidget* w = surface.widgetControl(id);
        while (w && w->objectName() != QLatin1String("slotPanel"))
            w = w->parentWidget();
        return w;
    }
    // The answer counts grid tracks, not layout columns. Splitter lanes lie between the star
    // tracks, so layout column n is track 2n and a span of s covers 2s - 1 tracks: column 1 with
    // span 3 becomes track 2 with span 5.
    DashboardGridLayout::Cell cell(DashboardWidgetType type) const {
        return surface.gridLayout()->cellOf(slotPanel(placement(type).id));
    }
    // The direct parent of a widget's control; it carries the chart badge, the link menu and, in
    // edit mode, the grip.
    QWidget* host(DashboardWidgetType type) const {
        return surface.widgetControl(placement(type).id)->parentWidget();
    }
    // A widget counts as visible only when its ancestors are shown too, so this finds nothing
    // until the surface itself has been shown.
    QList<QWidget*> visible(const QString& styleClass) const {
        QList<QWidget*> found;
        for (QWidget* w : surface.findChildren<QWidget*>())
            if (StyleClasses::has(w, styleClass) && w->isVisible())
                found.append(w);
        return found;
    }
    // Matches the exact caption and gives null when the panel holds no such button.
    QPushButton* button(const QWidget* panel, const QString& text) const {
        for (QPushButton* b : panel->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
};

// Row and column count the layout's star tracks from zero, without the splitter lanes. Two
// placements with the same cell and the same spans end up in one stack.
WidgetPlacement at(DashboardWidgetType type, int row, int col, int rowSpan = 1, int colSpan = 1) {
    WidgetPlacement p;
    p.type = type;
    p.row = row;
    p.col = col;
    p.rowSpan = rowSpan;
    p.colSpan = colSpan;
    return p;
}

// The star lists set the track counts: two columns and one row give a grid of two cells, and a
// cell no widget covers becomes a placeholder.
DashboardLayoutSettings layoutOf(QList<double> columns, QList<double> rows, QList<WidgetPlacement> widgets) {
    DashboardLayoutSettings layout;
    layout.columnWidthStars = std::move(columns);
    layout.rowHeightStars = std::move(rows);
    layout.widgets = std::move(widgets);
    return layout;
}

// A missing file and an empty one both read as empty bytes, so a test that compares two reads has
// to make sure first that something was saved.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Flattens a menu into one string per entry so a single comparison covers order, separators and
// enabled state: a separator reads "|", and a disabled "Link to →" reads "Link to → (off)".
QStringList menuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts.append(a->isSeparator() ? QStringLiteral("|") : a->text() + (a->isEnabled() ? "" : " (off)"));
    return texts;
}

// An empty string means the host has no badge at all.
QString badgeText(const QWidget* host) {
    const auto* badge = host->findChild<QFrame*>(QStringLiteral("chartBadge"));
    return badge ? badge->findChild<QLabel*>()->text() : QString();
}

} // namespace

// Each test function builds its own Fixture, so no control outlives its test; what does carry over
// lies in files and in process-wide state.
class InteractiveDashboardControlTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each of its data rows. Without it a layout saved by one
    // test would be loaded by the next one's attach in place of the view model's layout, and the
    // font scale would depend on the order of the tests.
    void init() {
        InteractiveDashboardControl::resetFontScaleFlagForTests();
        // The dashboard made here lives just long enough to name the layout file.
        QFile::remove(DashboardLayoutStore(DemoDashboard().layoutFileName()).getPath());
        QFile::remove(UiPreferencesStore::getPreferencesPath());
    }

    void defaultLayoutBuildsTheStarGrid() {
        Fixture f;
        f.attach();
        const DashboardGridLayout* grid = f.surface.gridLayout();
        // Four star columns with three lanes between them make 7 tracks, and two star rows with
        // one lane make 3.
        QCOMPARE(grid->columns().size(), 7);
        QCOMPARE(grid->rows().size(), 3);
        QCOMPARE(std::count_if(grid->columns().begin(), grid->columns().end(), [](auto t) { return t.isStar; }), 4);
        const auto rail = f.cell(DashboardWidgetType::LeftRail);
        QCOMPARE(QList<int>({rail.row, rail.rowSpan, rail.column}), QList<int>({0, 3, 0}));
        const auto planets = f.cell(DashboardWidgetType::PlanetGrid);
        // The planet grid starts at layout row 1, column 1 and spans three columns: track 2 both
        // ways, and 3 columns plus 2 lanes make a span of 5.
        QCOMPARE(QList<int>({planets.row, planets.column, planets.columnSpan}), QList<int>({2, 2, 5}));
        // A stack is a small grid of its own: its widgets lie in rows 0 and 2, with the splitter
        // lane in row 1 between them.
        const auto stackStars = [&](DashboardWidgetType type) {
            const auto* stack = f.slotPanel(f.placement(type).id)->findChild<QWidget*>(QStringLiteral("stackGrid"));
            const auto& rows = static_cast<DashboardGridLayout*>(stack->layout())->rows();
            return QList<double>({rows[0].value, rows[2].value});
        };
        QCOMPARE(stackStars(DashboardWidgetType::Dasa), QList<double>({1.25, 0.9}));
        QCOMPARE(stackStars(DashboardWidgetType::Aspect), QList<double>({1.05, 0.95}));
        // The default layout covers all its cells, so nothing is left to fill with a placeholder.
        QVERIFY(f.surface.findChildren<QFrame*>(QStringLiteral("placeholder")).isEmpty());
    }

    void widgetMinimumWidthRaisesItsColumns_data() {
        QTest::addColumn<int>("minimumWidth");
        QTest::addColumn<int>("columnMinimum");
        QTest::newRow("300 over three columns") << 300 << 100;
        QTest::newRow("50 keeps the floor") << 50 << 80;
    }
    // A widget's least width is shared out over the columns it spans: 300 over three gives 100
    // each. A width of 50 would give less than 80, so the floor of 80 stays.
    void widgetMinimumWidthRaisesItsColumns() {
        QFETCH(int, minimumWidth);
        QFETCH(int, columnMinimum);
        Fixture f(layoutOf({1, 1, 1, 1}, {1}, {at(DashboardWidgetType::Yoga, 0, 1, 1, 3)}));
        f.surface.registerWidgetFactory(DashboardWidgetType::Yoga, [minimumWidth](QObject* model) {
            return nv::test::standInWidget(DashboardWidgetType::Yoga, model, minimumWidth);
        });
        f.attach();
        const auto& columns = f.surface.gridLayout()->columns();
        // Column 0 lies outside the widget's span and keeps the floor in both rows of data.
        QCOMPARE(columns[0].minimum, 80);
        // The widget spans layout columns 1 to 3, which are tracks 2, 4 and 6; the odd tracks
        // between them are lanes.
        for (int c : {2, 4, 6})
            QCOMPARE(columns[c].minimum, columnMinimum);
    }

    void aLeastSizeSetLaterHoldsItsCellAndTheGridScrolls() {
        // A chart knows the side it reads at only once its bodies arrive: its cell follows then, rows as
        // columns, and a grid that no longer fits scrolls instead of growing the window.
        Fixture f(layoutOf({1, 1}, {1, 1},
                           {at(DashboardWidgetType::Yoga, 0, 0), at(DashboardWidgetType::Dasa, 1, 1)}));
        // A guarded pointer, filled when the factory runs, gives the test the very widget whose
        // minimum it raises later.
        QPointer<QWidget> yoga;
        f.surface.registerWidgetFactory(DashboardWidgetType::Yoga, [&yoga](QObject* model) {
            yoga = nv::test::standInWidget(DashboardWidgetType::Yoga, model, 0);
            return yoga.data();
        });
        f.attach();
        f.show();
        QVERIFY(yoga);
        const QSize before = f.surface.minimumSizeHint();
        yoga->setMinimumSize(700, 580);
        // The new minimum reaches the grid through posted layout events, so the check retries
        // until they have run.
        QTRY_VERIFY(yoga->width() >= 700 && yoga->height() >= 580);
        QCOMPARE(f.surface.size(), QSize(1000, 600));
        // The surface must not pass the raised height on as its own minimum, or the window would
        // be forced to grow.
        QVERIFY(f.surface.minimumSizeHint().height() <= before.height());
        auto* scroll = f.surface.findChild<QScrollArea*>(QStringLiteral("LayoutScroll"));
        QVERIFY(scroll);
        // In a 600 high surface a row of 580 leaves no room for the second row, so the grid
        // scrolls vertically. Across, 700 still leaves the second column room within 1000, so the
        // horizontal bar has nothing to scroll.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    }

    // A slot holds what its widget's layout needs, not only a minimum set on the widget: a head as
    // wide as its words, and in a stack each widget's own least height, the row growing to their sum.
    // Where the window cannot give that room the grid scrolls.
    void aSlotHoldsItsWidgetsLeastSizes() {
        // Dasa and Aspect have the same cell and spans, so they form one stack beside Yoga; the
        // third column stays empty.
        Fixture f(layoutOf({1, 1, 1}, {1},
                           {at(DashboardWidgetType::Yoga, 0, 0), at(DashboardWidgetType::Dasa, 0, 1),
                            at(DashboardWidgetType::Aspect, 0, 1)}));
        const QString head = QStringLiteral("Significators (Bhava Nivedaka) of the Houses");
        // No minimum is set on this widget: its least width comes from the label inside its
        // layout, which is the case a check of the widget's own minimum alone would miss.
        f.surface.registerWidgetFactory(DashboardWidgetType::Yoga, [head](QObject*) {
            auto* root = new QFrame;
            auto* column = new QVBoxLayout(root);
            column->addWidget(new QLabel(head));
            column->addStretch(1);
            return root;
        });
        for (DashboardWidgetType type : {DashboardWidgetType::Dasa, DashboardWidgetType::Aspect})
            f.surface.registerWidgetFactory(type, [](QObject*) {
                // The 260 is set on an inner widget, so it reaches the slot through the layout.
                // Two such widgets in one stack need at least 520, more than the 400 high window
                // can give.
                auto* root = new QFrame;
                auto* column = new QVBoxLayout(root);
                auto* rows = new QWidget;
                rows->setMinimumHeight(260);
                column->addWidget(rows);
                return root;
            });
        f.attach();
        f.surface.resize(400, 400);
        f.surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.surface));
        Fixture::settle();

        QWidget* yoga = f.surface.widgetControl(f.placement(DashboardWidgetType::Yoga).id);
        const auto* label = yoga->findChild<QLabel*>();
        // The label has to be at least as wide as its whole text in its own font, so no word is
        // cut off.
        QTRY_VERIFY(label->width() >= label->fontMetrics().horizontalAdvance(head));
        for (DashboardWidgetType type : {DashboardWidgetType::Dasa, DashboardWidgetType::Aspect})
            QTRY_VERIFY(f.surface.widgetControl(f.placement(type).id)->height() >= 260);
        auto* scroll = f.surface.findChild<QScrollArea*>(QStringLiteral("LayoutScroll"));
        QTRY_VERIFY(scroll->horizontalScrollBar()->maximum() > 0);
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // Nothing overflows its cell into a lane or a neighbour.
        const QWidget* dasaPanel = f.slotPanel(f.placement(DashboardWidgetType::Dasa).id);
        const QWidget* yogaPanel = f.slotPanel(f.placement(DashboardWidgetType::Yoga).id);
        // Yoga lies in column 0 and the stack in column 1, so a panel wider than its cell would
        // show up here as an overlap.
        QVERIFY(yogaPanel->geometry().right() < dasaPanel->geometry().left());
    }

    // The grid reads its widgets' least sizes once per layout pass, however often the layouts around it
    // ask for its sizes, and again once a widget says its size changed.
    void leastSizesAreReadOncePerLayoutPass() {
        // The grid is tested alone on a bare widget, without the surface, so the counter sees just
        // the reads this grid makes.
        QWidget host;
        auto* grid = new DashboardGridLayout(&host);
        // The tracks have no minimum of their own, which leaves the sizes to the source set below.
        grid->setTracks({GridTrack{1.0, true, 0}}, {GridTrack{1.0, true, 0}});
        auto* widget = new QLabel(QStringLiteral("widget"));
        grid->addWidget(widget, 0, 0);
        int reads = 0;
        int least = 100;
        // The source appends one least size for each star track, here one column and one row, and
        // counts how often it is asked.
        grid->setMinimumSource([&](QList<int>& columns, QList<int>& rows) {
            ++reads;
            columns << least;
            rows << least;
        });
        host.resize(300, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        Fixture::settle();
        QCOMPARE(host.minimumSizeHint(), QSize(100, 100));

        // Changing the number alone tells the grid nothing; updateGeometry on the widget is what
        // makes it drop the sizes it keeps and read again.
        least = 200;
        reads = 0;
        widget->updateGeometry();
        Fixture::settle();
        // Three rounds of two size questions and one setGeometry are nine occasions to read the
        // source. All are answered from the one read made after updateGeometry.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(host.minimumSizeHint(), QSize(200, 200));
            QCOMPARE(host.sizeHint(), QSize(400, 300));
            grid->setGeometry(host.rect());
        }
        QCOMPARE(reads, 1);
    }

    // A lane's splitter never lies over a slot that spans across the lane: the rail down all rows
    // leaves the row lanes only beside it, and a slot across two columns cuts that column lane short.
    void lanesStopAtTheSlotsThatSpanThem() {
        // The rail covers both rows of column 0 and the planet grid covers columns 1 and 2 of row
        // 0, so one row lane and one column lane each meet a slot that crosses them.
        Fixture f(layoutOf({1, 1, 1}, {1, 1},
                           {at(DashboardWidgetType::LeftRail, 0, 0, 2, 1), at(DashboardWidgetType::PlanetGrid, 0, 1, 1, 2),
                            at(DashboardWidgetType::Dasa, 1, 1), at(DashboardWidgetType::Yoga, 1, 2)}));
        f.attach();
        f.show();
        const QWidget* rail = f.slotPanel(f.placement(DashboardWidgetType::LeftRail).id);
        const QWidget* planets = f.slotPanel(f.placement(DashboardWidgetType::PlanetGrid).id);
        // Looking at direct children alone leaves out the splitters inside stacks, which belong to
        // their own small grids.
        const auto splitters = f.surface.gridHost()->findChildren<GridSplitter*>(QString(), Qt::FindDirectChildrenOnly);
        // One splitter runs beside the rail, one lies between the rows to the right of the rail,
        // and one separates Dasa from Yoga in the lower row.
        QCOMPARE(splitters.size(), 3);
        for (const GridSplitter* splitter : splitters) {
            QVERIFY(!splitter->geometry().intersects(rail->geometry()));
            QVERIFY(!splitter->geometry().intersects(planets->geometry()));
        }
    }

    void twoSpansOnOneCellAreTwoPanels() {
        // Both widgets start at the same cell, but Yoga spans one column and Dasa two. A stack
        // needs equal spans too, so they get separate, overlapping panels.
        Fixture f(layoutOf({1, 1}, {1}, {at(DashboardWidgetType::Yoga, 0, 0), at(DashboardWidgetType::Dasa, 0, 0, 1, 2)}));
        f.attach();
        QVERIFY(f.slotPanel(f.placement(DashboardWidgetType::Yoga).id) !=
                f.slotPanel(f.placement(DashboardWidgetType::Dasa).id));
        // Two columns and the lane between them make three tracks.
        QCOMPARE(f.cell(DashboardWidgetType::Dasa).columnSpan, 3);
    }

    void unusableFileGivesTheDefaultLayout_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("only unsupported kinds")
            << QByteArray(R"({"ColumnWidthStars":[1],"RowHeightStars":[1],"Widgets":[{"Type":18},{"Type":17}]})");
        QTest::newRow("widgets without columns")
            << QByteArray(R"({"ColumnWidthStars":[],"RowHeightStars":[1],"Widgets":[{"Type":5}]})");
    }
    // A file that parses but leaves nothing to show must be treated like no file: the surface
    // falls back to the view model's layout rather than opening an empty grid.
    void unusableFileGivesTheDefaultLayout() {
        QFETCH(QByteArray, file);
        // The column shares 1 and 2 occur in neither file, so finding them afterwards shows that
        // the view model's layout was used.
        Fixture f(layoutOf({1, 2}, {1}, {at(DashboardWidgetType::Dasa, 0, 1)}));
        const QString path = DashboardLayoutStore(f.vm.layoutFileName()).getPath();
        // Nothing has been saved yet, so the folder of the layout file may not exist.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        // Closing writes out the buffered bytes; attach reads the file right afterwards.
        out.close();
        f.attach();
        QCOMPARE(f.surface.layout().widgets, f.vm.layout.widgets);
        QCOMPARE(f.surface.layout().columnWidthStars, QList<double>({1, 2}));
    }

    // One widget on a two by two grid leaves three empty cells. Their placeholder frames exist
    // outside edit mode as well; what edit mode adds is the controls on them and on the widget.
    void editChromeShowsOnlyInEditMode() {
        Fixture f(layoutOf({1, 1}, {1, 1}, {at(DashboardWidgetType::Dasa, 0, 0)}));
        f.attach();
        // The surface has to be shown, or the checks for hidden chrome would pass simply because
        // nothing is visible.
        f.show();
        for (const char* styleClass : {"editHandle", "editOverlay", "spanBtn", "addSlotBtn", "placeholderAddBtn"})
            QVERIFY2(f.visible(QString::fromLatin1(styleClass)).isEmpty(), styleClass);
        QCOMPARE(f.surface.findChildren<QFrame*>(QStringLiteral("placeholder")).size(), 3);

        f.vm.setEditMode(true);
        Fixture::settle();
        QCOMPARE(f.visible(QStringLiteral("editHandle")).size(), 1);
        // A widget has four span buttons, for wider, narrower, taller and shorter.
        QCOMPARE(f.visible(QStringLiteral("spanBtn")).size(), 4);
        QCOMPARE(f.visible(QStringLiteral("placeholderAddBtn")).size(), 3);
        const auto* grip = f.visible(QStringLiteral("editGripIcon")).first();
        QCOMPARE(static_cast<const QLabel*>(grip)->text(), QStringLiteral("⠿  Dasa  ⠿"));
    }

    // Two equal tracks over 106 meet in the middle of their lane, at 53, so 52 belongs to index 0
    // and 54 to index 1. A position past the end gives the last index, and an empty track list
    // gives 0. A size too small even for the lanes still has to give an index within the list.
    void starIndexFromPosition_data() {
        QTest::addColumn<QList<double>>("stars");
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("index");
        QTest::newRow("inside the half lane") << QList<double>{1, 1} << 52.0 << 106.0 << 0;
        QTest::newRow("past the half lane") << QList<double>{1, 1} << 54.0 << 106.0 << 1;
        QTest::newRow("beyond the end") << QList<double>{1, 1, 2} << 500.0 << 106.0 << 2;
        QTest::newRow("size below the lanes") << QList<double>{1, 1} << 3.0 << 2.0 << 0;
        QTest::newRow("size below the lanes, past") << QList<double>{1, 1} << 5.0 << 2.0 << 1;
        QTest::newRow("no tracks") << QList<double>{} << 10.0 << 100.0 << 0;
    }
    void starIndexFromPosition() {
        QFETCH(QList<double>, stars);
        QFETCH(double, position);
        QFETCH(double, size);
        QFETCH(int, index);
        QCOMPARE(InteractiveDashboardControl::starIndexFromPosition(stars, position, size), index);
    }

    // Moves a stacked widget out to a cell the planet grid covers, then back onto its old cell,
    // with real mouse events on the grip.
    void draggingTheGripMovesTheWidget() {
        Fixture f;
        f.vm.setEditMode(true);
        f.attach();
        f.show();
        // The id is copied because the drop changes the list that the placement reference points
        // into.
        const QUuid subGrid = f.placement(DashboardWidgetType::SubGrid).id;
        const auto dropOn = [&](int row, int col) {
            const auto& columns = f.surface.gridLayout()->columnSizes();
            const auto& rows = f.surface.gridLayout()->rowSizes();
            int x = 0, y = 0;
            // Layout column 3 begins after six tracks, three columns and three lanes. The rows are
            // summed the same way, and 40 more pixels put the drop point inside the cell.
            for (int i = 0; i < 2 * col; ++i)
                x += columns[i];
            for (int i = 0; i < 2 * row; ++i)
                y += rows[i];
            // The grip is looked up anew for each drop, since the rebuild after a drop replaces
            // the controls. The right one shares its host with the widget's control.
            QWidget* grip = nullptr;
            for (QWidget* w : f.visible(QStringLiteral("editHandle")))
                if (w->parentWidget() == f.surface.widgetControl(subGrid)->parentWidget())
                    grip = w;
            QVERIFY(grip);
            // Test mouse events take positions relative to the widget they are sent to, so the
            // point on the grid is converted into the grip's coordinates, even though it lies far
            // outside the grip.
            const QPoint target = grip->mapFromGlobal(f.surface.gridHost()->mapToGlobal(QPoint(x + 40, y + 40)));
            QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(30, 10));
            QVERIFY(f.surface.gridHost()->findChild<QFrame*>(QStringLiteral("dragGhost")));
            QTest::mouseMove(grip, target);
            QTest::mouseRelease(grip, Qt::LeftButton, {}, target);
            // The move is asked for inside the grip's own mouse handler, so the rebuild waits
            // until that handler has returned.
            Fixture::settle();
        };
        dropOn(1, 3);
        // Searches again and returns a copy at each call, so the checks read the layout as it is
        // after the latest drop.
        const auto find = [&] { return *std::find_if(f.surface.layout().widgets.begin(), f.surface.layout().widgets.end(),
                                                       [&](const WidgetPlacement& p) { return p.id == subGrid; }); };
        // Cell (1, 3) lies within the planet grid's span, but the spans differ, so the widget gets
        // a panel of its own and is first in it, with stack order 0.
        QCOMPARE(QList<int>({find().row, find().col, find().rowSpan, find().colSpan, find().stackOrder}),
                 QList<int>({1, 3, 1, 1, 0}));
        QCOMPARE(f.surface.layout().widgets.indexOf(find()), 3);
        // Drawn under the planet grid, whose panel comes later.
        QWidget* moved = f.slotPanel(subGrid);
        QWidget* planets = f.slotPanel(f.placement(DashboardWidgetType::PlanetGrid).id);
        const auto children = f.surface.gridHost()->children();
        // Sibling widgets are painted in child order, so the earlier panel lies beneath the later
        // one.
        QVERIFY(children.indexOf(moved) < children.indexOf(planets));
        const auto* ghost = f.surface.gridHost()->findChild<QFrame*>(QStringLiteral("dragGhost"));
        // The ghost may be gone or just hidden; it must not stay on screen after the release.
        QVERIFY(!ghost || !ghost->isVisible());

        // Dropped on the cell of a widget with equal spans, it joins that stack behind Dasa, which
        // gives it stack order 1.
        dropOn(0, 2);
        QCOMPARE(QList<int>({find().row, find().col, find().stackOrder}), QList<int>({0, 2, 1}));
        QCOMPARE(f.slotPanel(subGrid), f.slotPanel(f.placement(DashboardWidgetType::Dasa).id));
    }

    void leavingEditModeKeepsDraggedProportions() {
        Fixture f;
        f.vm.setEditMode(true);
        f.attach();
        f.show();
        auto* stack = f.slotPanel(f.placement(DashboardWidgetType::Dasa).id)->findChild<QWidget*>(QStringLiteral("stackGrid"));
        auto* stackGrid = static_cast<DashboardGridLayout*>(stack->layout());
        const QList<int> before = stackGrid->rowSizes();
        // Row 1 of the stack is its lane. Moving it up by 20 takes 20 from Dasa above and gives
        // them to SubGrid below, and the total height stays the same.
        stackGrid->moveLane(Qt::Vertical, 1, -20);
        const QList<int> columns = f.surface.gridLayout()->columnSizes();
        // Track 3 is the lane between tracks 2 and 4, so layout column 1 grows by 30 and column 2
        // shrinks by 30, while the outer columns keep their widths.
        f.surface.gridLayout()->moveLane(Qt::Horizontal, 3, 30);
        f.vm.setEditMode(false);
        // The dragged pixel heights are stored as the stars themselves. Stars are relative shares,
        // so pixel values keep the same proportions.
        QCOMPARE(f.placement(DashboardWidgetType::Dasa).stackHeightStar, double(before[0] - 20));
        QCOMPARE(f.placement(DashboardWidgetType::SubGrid).stackHeightStar, double(before[2] + 20));
        // A drag makes the widths on screen the shares, the two beside the lane moved.
        QCOMPARE(f.surface.layout().columnWidthStars,
                 QList<double>({double(columns[0]), double(columns[2] + 30), double(columns[4] - 30),
                                double(columns[6])}));
    }

    // Edit mode's grips and buttons raise the slots' least sizes, and where they no longer fit the grid
    // scrolls, a scroll bar narrowing it: the tracks edit mode lays out are its own. Left without a change,
    // it puts every widget back where the surface first placed it, and keeps the layout's shares.
    void anEditModeRoundTripLeavesEveryWidgetWhereItWas_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("room for the chrome") << QSize(1000, 600);
        QTest::newRow("the chrome scrolls") << QSize(640, 300);
    }
    // Compares positions as well as shares, because shares that survive do not yet show that the
    // minimums raised by the edit chrome have been taken back.
    void anEditModeRoundTripLeavesEveryWidgetWhereItWas() {
        QFETCH(QSize, size);
        Fixture f;
        f.attach();
        f.show(size);
        const auto places = [&f] {
            QMap<QUuid, QRect> shown;
            for (const WidgetPlacement& p : f.surface.layout().widgets) {
                const QWidget* control = f.surface.widgetControl(p.id);
                // Positions are taken relative to the grid host, so neither the scroll offset nor
                // the place of the window enters the comparison.
                shown.insert(p.id, QRect(control->mapTo(f.surface.gridHost(), QPoint()), control->size()));
            }
            return shown;
        };
        const QMap<QUuid, QRect> first = places();
        // A copy, not a reference, so it still holds the shares from before edit mode. If leaving
        // wrote pixel widths as it does after a drag, the comparison below would fail.
        const DashboardLayoutSettings layout = f.surface.layout();

        f.vm.setEditMode(true);
        Fixture::settle();
        f.vm.setEditMode(false);
        Fixture::settle();
        QCOMPARE(places(), first);
        QCOMPARE(f.surface.layout().columnWidthStars, layout.columnWidthStars);
        QCOMPARE(f.surface.layout().rowHeightStars, layout.rowHeightStars);
    }

    // Removing a track moves the widgets behind it up by one: rows 0 and 2 become 0 and 1, and
    // columns 1 and 2 become 0 and 1. A track that a widget merely spans is not empty, so a widget
    // over two rows keeps both.
    void removeEmptyTrack_data() {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<DashboardLayoutSettings>("layout");
        QTest::addColumn<int>("tracksAfter");
        QTest::addColumn<QList<int>>("positionsAfter");
        QTest::newRow("middle row empty")
            << true << layoutOf({1}, {1, 2, 3}, {at(DashboardWidgetType::Dasa, 0, 0), at(DashboardWidgetType::Yoga, 2, 0)})
            << 2 << QList<int>{0, 1};
        QTest::newRow("both rows covered")
            << true << layoutOf({1}, {1, 1}, {at(DashboardWidgetType::Dasa, 0, 0, 2, 1)}) << 2 << QList<int>{0};
        QTest::newRow("first column empty")
            << false << layoutOf({1, 1, 1}, {1}, {at(DashboardWidgetType::Dasa, 0, 1), at(DashboardWidgetType::Yoga, 0, 2)})
            << 2 << QList<int>{0, 1};
    }
    void removeEmptyTrack() {
        QFETCH(bool, rows);
        QFETCH(DashboardLayoutSettings, layout);
        QFETCH(int, tracksAfter);
        QFETCH(QList<int>, positionsAfter);
        Fixture f(layout);
        f.attach();
        if (rows)
            emit f.vm.removeEmptyRowRequested();
        else
            emit f.vm.removeEmptyColumnRequested();
        const auto& l = f.surface.layout();
        QCOMPARE(int(rows ? l.rowHeightStars.size() : l.columnWidthStars.size()), tracksAfter);
        QList<int> positions;
        for (const WidgetPlacement& p : l.widgets)
            positions.append(rows ? p.row : p.col);
        QCOMPARE(positions, positionsAfter);
        // The grid must be rebuilt along with the layout: n star rows have n - 1 lanes between
        // them, 2n - 1 tracks in all.
        QCOMPARE(f.surface.gridLayout()->rows().size(), 2 * int(l.rowHeightStars.size()) - 1);
    }

    // Protection blocks removal but not resizing, and the span buttons are disabled where a step
    // would leave the grid or shrink a span below one.
    void spanButtonsAndProtection() {
        WidgetPlacement yoga = at(DashboardWidgetType::Yoga, 0, 2);
        yoga.isProtected = true;
        Fixture f(layoutOf({1, 1, 1, 1}, {1}, {yoga, at(DashboardWidgetType::Dasa, 0, 3)}));
        f.vm.setEditMode(true);
        f.attach();
        QWidget* yogaPanel = f.slotPanel(yoga.id);
        QVERIFY(!f.button(yogaPanel, QStringLiteral("✕"))->isEnabled());
        // Dasa is in the last of four columns, so it has nowhere to widen.
        QVERIFY(!f.button(f.slotPanel(f.placement(DashboardWidgetType::Dasa).id), QStringLiteral("→"))->isEnabled());
        // Yoga spans a single column, so it cannot get narrower.
        QVERIFY(!f.button(yogaPanel, QStringLiteral("←"))->isEnabled());
        // Widening Yoga from column 2 takes in column 3, where Dasa sits; the overlap is allowed,
        // and the span of two columns becomes three tracks.
        f.button(yogaPanel, QStringLiteral("→"))->click();
        Fixture::settle();
        QCOMPARE(f.placement(DashboardWidgetType::Yoga).colSpan, 2);
        QCOMPARE(f.cell(DashboardWidgetType::Yoga).columnSpan, 3);

        // The disabled button is not the sole guard: asking the surface directly to remove a
        // protected widget must change nothing. Dasa goes in the next step, which leaves Yoga
        // alone.
        f.surface.removeWidget(yoga.id);
        f.button(f.slotPanel(f.placement(DashboardWidgetType::Dasa).id), QStringLiteral("✕"))->click();
        Fixture::settle();
        QCOMPARE(f.surface.layout().widgets.size(), 1);
        QCOMPARE(f.surface.layout().widgets.first().type, DashboardWidgetType::Yoga);
    }

    void addWidgetMenuAddsAChart() {
        Fixture f(layoutOf({1, 1}, {1}, {at(DashboardWidgetType::Dasa, 0, 0)}));
        // The view model decides which kinds can be added, and the menu lists them in this order.
        f.vm.kinds = {DashboardWidgetType::Chart, DashboardWidgetType::Dasa};
        f.vm.setEditMode(true);
        f.attach();
        auto* add = f.surface.findChild<QPushButton*>(QString());
        for (QPushButton* b : f.surface.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("+ Add widget"))
                add = b;
        // The text counts from one, so the empty cell at row 0, column 1 reads as row 1, column 2.
        QCOMPARE(add->toolTip(), QStringLiteral("Add a widget to row 1, column 2"));
        add->click();
        auto* menu = add->findChild<QMenu*>(QStringLiteral("addWidgetMenu"));
        QCOMPARE(menuTexts(menu), QStringList({QStringLiteral("D-Chart"), QStringLiteral("Dasa")}));
        menu->actions().first()->trigger();
        Fixture::settle();
        const WidgetPlacement& chart = f.placement(DashboardWidgetType::Chart);
        QCOMPARE(QList<int>({chart.row, chart.col, chart.stackOrder}), QList<int>({0, 1, 0}));
        // A new chart gets its own id at once, a valid id in lower case, so other widgets can link
        // to it.
        QVERIFY(QUuid::fromString(*chart.chartId) != QUuid());
        QCOMPARE(*chart.chartId, chart.chartId->toLower());
        QCOMPARE(chart.chartLabel, std::optional(QStringLiteral("D-1")));
    }

    // The edit strip's add-row and add-column and the add buttons stop at the layout bounds, so a
    // layout the user makes always loads back.
    void addingStopsAtTheBounds() {
        const int most = DashboardLayoutBounds::largestTrackCount;
        // One track short of the limit both ways, so one more row and one more column are allowed
        // and the next ones are not.
        Fixture f(layoutOf(QList<double>(most - 1, 1), QList<double>(most - 1, 1), {at(DashboardWidgetType::Dasa, 0, 0)}));
        f.vm.setEditMode(true);
        f.attach();
        QVERIFY(f.vm.addRowCommand()->canExecute() && f.vm.addColumnCommand()->canExecute());
        // Watches whether the command announces the change; a button bound to it would otherwise
        // stay enabled at the limit.
        QSignalSpy rowRoom(f.vm.addRowCommand(), &Command::canExecuteChanged);
        f.vm.addRowCommand()->execute();
        f.vm.addColumnCommand()->execute();
        QCOMPARE(f.surface.layout().rowHeightStars.size(), most);
        QCOMPARE(f.surface.layout().columnWidthStars.size(), most);
        QVERIFY(!f.vm.addRowCommand()->canExecute() && !f.vm.addColumnCommand()->canExecute());
        QVERIFY(!rowRoom.isEmpty());
        // These calls go past the commands, so the surface itself has to refuse them as well.
        f.surface.addRow();
        f.surface.addColumn();
        QCOMPARE(f.surface.layout().rowHeightStars.size(), most);
        QCOMPARE(f.surface.layout().columnWidthStars.size(), most);
        // Dropping one empty row makes room again, and the command must become available without a
        // reload.
        f.vm.removeEmptyRowCommand()->execute();
        QVERIFY(f.vm.addRowCommand()->canExecute());

        // Fills up one single cell, since widgets with the same cell and spans stack; the widget
        // limit counts the whole layout, not its cells.
        while (f.surface.layout().widgets.size() < DashboardLayoutBounds::largestWidgetCount)
            f.surface.addWidgetToCell(1, 1, DashboardWidgetType::Yoga);
        Fixture::settle();
        for (QPushButton* b : f.surface.findChildren<QPushButton*>())
            if (StyleClasses::has(b, QStringLiteral("placeholderAddBtn")) || StyleClasses::has(b, QStringLiteral("addSlotBtn")))
                QVERIFY2(!b->isEnabled(), qPrintable(b->toolTip()));
        f.surface.addWidgetToCell(2, 2, DashboardWidgetType::Yoga);
        QCOMPARE(f.surface.layout().widgets.size(), DashboardLayoutBounds::largestWidgetCount);
    }

    // Showing a preset must not replace the user's own stored layout by accident: closing leaves
    // the file as it was, and an explicit save takes the preset over.
    void presetIsNeverSavedOnClose() {
        Fixture f;
        f.attach();
        const DashboardLayoutStore store(f.vm.layoutFileName());
        // The first close writes the layout loaded on attach, which gives a stored file to compare
        // with.
        f.surface.saveLayoutOnClose();
        const QByteArray saved = readAll(store.getPath());
        QVERIFY(!saved.isEmpty());

        emit f.vm.presetLayoutRequested(layoutOf({1}, {1}, {at(DashboardWidgetType::Yoga, 0, 0)}));
        QVERIFY(f.vm.isPresetLayoutShown());
        f.surface.saveLayoutOnClose();
        QCOMPARE(readAll(store.getPath()), saved);

        // After an explicit save the preset is the user's own layout, so it no longer counts as a
        // preset and the file holds its single widget.
        emit f.vm.saveLayoutRequested();
        QVERIFY(!f.vm.isPresetLayoutShown());
        QCOMPARE(store.load().widgets.size(), 1);
    }

    // The text scale is saved in two places, the preferences and the layout file. Discard has to
    // take it from the preferences, which the test changes in between so that the two differ.
    void saveStoresTheTextScaleAndDiscardReadsIt() {
        Fixture f;
        f.attach();
        f.vm.setFontScale(LayoutFontScale::Medium);
        emit f.vm.saveLayoutRequested();
        QCOMPARE(UiPreferencesStore().load().fontScale, std::optional(1.15));
        QCOMPARE(DashboardLayoutStore(f.vm.layoutFileName()).load().fontScale, 1.15);

        QVERIFY(!UiPreferencesStore().update([](UiPreferences& p) { p.fontScale = 1.3; }));
        // The layout file still says 1.15, so the Large scale can come only from the 1.3 in the
        // preferences.
        emit f.vm.discardLayoutRequested();
        QCOMPARE(f.vm.fontScale(), LayoutFontScale::Large);
    }

    void failedSaveIsShownAndKeepsTheFile() {
        Fixture f;
        f.attach();
        const DashboardLayoutStore store(f.vm.layoutFileName());
        // A first successful save leaves a good file, which the failing save must not damage.
        emit f.vm.saveLayoutRequested();
        const QByteArray old = readAll(store.getPath());
        QStringList status;
        QObject receiver;
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            &receiver, [&](const UpdateStatusBarMessage& m) { status.append(m.value); });
        // Changes the layout, so a second save that did get through would leave different bytes in
        // the file.
        emit f.vm.addRowRequested();

        // As the super-user a read-only folder would still be written; a file-size limit fails the write.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        // Starts from the current limits and lowers just the soft one. The hard limit stays, so
        // the old value can be set again afterwards.
        rlimit small = previous;
        small.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &small);
        emit f.vm.saveLayoutRequested();
        // Restored before the first check, since a failing check returns from the test at once and
        // would leave the limit in place for the rest of the run.
        setrlimit(RLIMIT_FSIZE, &previous);

        QVERIFY(!status.isEmpty());
        QVERIFY(status.first().startsWith(QStringLiteral("Error: ")));
        // The prefix "Error: " is 7 characters long, so a longer text means the message also gives
        // a reason.
        QVERIFY(status.first().size() > 7);
        QCOMPARE(readAll(store.getPath()), old);
    }

    // The first surface after the flag's reset reads the stored scale. The second finds 0.9 stored
    // but takes the 1.3 already in force, so dashboards opened later match those already open.
    void firstDashboardTakesTheStoredScaleLaterOnesTheScaleInForce() {
        QVERIFY(!UiPreferencesStore().update([](UiPreferences& p) { p.fontScale = 1.3; }));
        Fixture first;
        first.attach();
        QCOMPARE(first.vm.fontScale(), LayoutFontScale::Large);
        QCOMPARE(first.surface.layout().fontScale, 1.3);

        QVERIFY(!UiPreferencesStore().update([](UiPreferences& p) { p.fontScale = 0.9; }));
        Fixture later;
        later.attach();
        QCOMPARE(later.vm.fontScale(), LayoutFontScale::Large);
    }

    // Loading and building alone must not count as being shown, even though the controls exist by
    // then.
    void shownOnlyAfterTheFirstShow() {
        Fixture f;
        f.attach();
        QVERIFY(!f.surface.hasBeenShown());
        f.show();
        QVERIFY(f.surface.hasBeenShown());
    }

    // A first build replaces nothing: it makes no window of its own for retired controls, which would take
    // and parse the theme's whole sheet when polished.
    void aFirstBuildMakesNoWindowOfItsOwn() {
        // Top-level widgets that were there before this test are noted first, so that just those
        // made by this build are judged.
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        Fixture f;
        f.attach();
        f.show();
        QList<QWidget*> made = QApplication::topLevelWidgets();
        // Drop-down lists without a parent take the sheet only when shown.
        made.removeIf([&](QWidget* w) { return before.contains(w) || w == &f.surface || qobject_cast<QMenu*>(w); });
        QVERIFY2(made.isEmpty(), made.isEmpty() ? "" : made.first()->metaObject()->className());
    }

    // A surface built on its first show loads its layout on attach but builds nothing, not even when edit
    // mode asks while it is hidden; the show builds what is in force then.
    void aSurfaceBuiltOnFirstShowWaitsForIt() {
        Fixture f(layoutOf({1, 1}, {1, 1}, {at(DashboardWidgetType::Dasa, 0, 0)}));
        // Has to come before attach, which would otherwise build the controls at once.
        f.surface.buildOnFirstShow();
        f.attach();
        const QUuid dasa = f.placement(DashboardWidgetType::Dasa).id;
        // The layout is loaded, since the placement above was found, but its widget has no control
        // yet.
        QVERIFY(!f.surface.widgetControl(dasa));
        f.vm.setEditMode(true);
        Fixture::settle();
        QVERIFY(!f.surface.widgetControl(dasa));
        QVERIFY(f.surface.findChildren<QFrame*>(QStringLiteral("placeholder")).isEmpty());
        // Edit mode was turned on while hidden, so the one build made here must contain the grip
        // and the three add buttons straight away.
        f.show();
        QVERIFY(f.surface.widgetControl(dasa));
        QCOMPARE(f.visible(QStringLiteral("editHandle")).size(), 1);
        QCOMPARE(f.visible(QStringLiteral("placeholderAddBtn")).size(), 3);
    }

    // Built in the show itself, the widgets are on screen in its first frame, not shown an event turn later.
    void aSurfaceBuiltOnFirstShowShowsItsWidgetsAtOnce() {
        Fixture f(layoutOf({1, 1}, {1, 1}, {at(DashboardWidgetType::Dasa, 0, 0)}));
        f.surface.buildOnFirstShow();
        f.attach();
        f.surface.resize(1000, 600);
        // No events are processed between this call and the checks, so a build that was merely
        // queued by the show would fail them.
        f.surface.show();
        QWidget* dasa = f.surface.widgetControl(f.placement(DashboardWidgetType::Dasa).id);
        QVERIFY(dasa && dasa->isVisible());
        QCOMPARE(f.visible(QStringLiteral("dashPlaceholder")).size(), 3);
    }

    // Built while shown, the grid is laid out for all its slots together, not once more for every slot
    // shown, and every slot has its cell by the time the show (or the rebuild) returns.
    void aGridBuiltWhileShownIsLaidOutOnceForAllItsSlots() {
        Fixture f(layoutOf({1, 1, 1}, {1, 1, 1},
                           {at(DashboardWidgetType::Dasa, 0, 0), at(DashboardWidgetType::Chart, 1, 1),
                            at(DashboardWidgetType::Yoga, 2, 2)}));
        f.surface.buildOnFirstShow();
        f.attach();
        f.surface.resize(1000, 600);
        // The grid layout exists before the first build and stays the same object across rebuilds,
        // so its pass counter can be compared before and after.
        DashboardGridLayout* grid = f.surface.gridLayout();
        const auto checkCells = [&] {
            // Three widgets, six empty cells of the three by three grid and four splitters, two
            // for the columns and two for the rows, make 13 items.
            QCOMPARE(grid->count(), 3 + 6 + 4);
            for (int i = 0; i < grid->count(); ++i) {
                const QWidget* w = grid->itemAt(i)->widget();
                const DashboardGridLayout::Cell c = grid->cellOf(w);
                const auto sum = [](const QList<int>& sizes, int first, int count) {
                    return std::accumulate(sizes.begin() + first, sizes.begin() + first + count, 0);
                };
                // Works out the expected rectangle from the track sizes: the tracks before the
                // cell give its corner, those it spans give its size. For track column 2 the
                // corner is the width of the first column plus one lane.
                const QRect cell(sum(grid->columnSizes(), 0, c.column), sum(grid->rowSizes(), 0, c.row),
                                 sum(grid->columnSizes(), c.column, c.columnSpan),
                                 sum(grid->rowSizes(), c.row, c.rowSpan));
                QVERIFY(w->isVisible());
                QCOMPARE(w->geometry(), cell);
            }
        };
        const int before = grid->layoutPasses();
        f.surface.show();
        // The window's own show and resize lay it out as well; a pass per slot would be 13 or more.
        QVERIFY(grid->layoutPasses() - before <= 4);
        // Checked before any event is processed, because the cells must be in place when the show
        // returns, not after a later layout pass.
        checkCells();
        Fixture::settle();

        const int shown = grid->layoutPasses();
        f.vm.setEditMode(true);
        QVERIFY(grid->layoutPasses() - shown <= 2);
        checkCells();
    }

    // A surface built on attach shows the controls it built: the first show builds nothing again, so a
    // window pays for its dashboard once.
    void aSurfaceBuiltOnAttachKeepsItsControlsWhenShown() {
        Fixture f(layoutOf({1, 1}, {1}, {at(DashboardWidgetType::Dasa, 0, 0), at(DashboardWidgetType::Chart, 0, 1)}));
        f.attach();
        const QUuid dasa = f.placement(DashboardWidgetType::Dasa).id;
        // The guarded pointer turns null if the show deletes the control, so a rebuild is noticed
        // even if a new control got the same address.
        const QPointer<QWidget> built = f.surface.widgetControl(dasa);
        QVERIFY(built);
        f.show();
        QCOMPARE(f.surface.widgetControl(dasa), built.data());
        QVERIFY(built && built->isVisible());
    }

    // ---- chart links ----

    void oneChartGivesAMenuButNoBadge() {
        // With a single chart there is nothing to tell apart, so the badge is left out. The menu
        // still names the chart, ticked and disabled because the widget already uses it.
        Fixture f;
        f.attach();
        QWidget* dasa = f.host(DashboardWidgetType::Dasa);
        QVERIFY(badgeText(dasa).isEmpty());
        // Emitting the signal stands for a right click and builds the menu without moving a mouse.
        emit dasa->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(menuTexts(dasa->findChild<QMenu*>()),
                 QStringList({QStringLiteral("Link to → (off)"), QStringLiteral("|"), QStringLiteral("✓  D-1 (off)")}));
    }

    // Covers a link to a second chart, a link to a chart that no longer exists, and a widget kind
    // that takes no link at all.
    void badgesNameTheLinkedChart() {
        DashboardLayoutSettings layout = layoutOf({1, 1, 1}, {1, 1}, {});
        WidgetPlacement primary = at(DashboardWidgetType::Chart, 0, 0);
        primary.chartId = QStringLiteral("primary");
        primary.chartLabel = QStringLiteral("D-1");
        WidgetPlacement navamsa = at(DashboardWidgetType::Chart, 0, 1);
        navamsa.chartId = QStringLiteral("second");
        navamsa.chartLabel = QStringLiteral("D-1");
        WidgetPlacement dasa = at(DashboardWidgetType::Dasa, 0, 2);
        dasa.linkedChartId = QStringLiteral("second");
        WidgetPlacement aspect = at(DashboardWidgetType::Aspect, 1, 0);
        aspect.linkedChartId = QStringLiteral("gone");
        layout.widgets = {primary, navamsa, dasa, aspect, at(DashboardWidgetType::Yoga, 1, 1)};
        // Both charts are stored with the label D-1, but the second one's settings say division 9.
        // The list and the badges must follow the settings and show D-9.
        auto settings = std::make_shared<WidgetSettings>();
        settings->chartDivision = 9;
        layout.widgetSettings.insertOrAssign(DashboardLayoutSettings::settingsKey(navamsa.id), settings);
        Fixture f(layout);
        f.attach();

        QCOMPARE(f.surface.chartList(), QList<ChartDescriptor>({{"primary", "D-1"}, {"second", "D-9"}}));
        QCOMPARE(badgeText(f.host(DashboardWidgetType::Dasa)), QStringLiteral("→ D-9"));
        // The badge sits in the widget's own header band.
        QVERIFY(f.host(DashboardWidgetType::Dasa)->findChild<QFrame*>(QStringLiteral("chartBadge"))->parentWidget()->property("nvClass").toString().contains("panelHead"));
        // The chart this widget was linked to is gone, so the badge falls back to the main chart's
        // name. The menu ticks nothing, as none of the listed charts is the stored choice.
        QWidget* gone = f.host(DashboardWidgetType::Aspect);
        QCOMPARE(badgeText(gone), QStringLiteral("→ D-1"));
        emit gone->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(!menuTexts(gone->findChild<QMenu*>()).join(' ').contains(QStringLiteral("✓")));
        QWidget* yoga = f.host(DashboardWidgetType::Yoga);
        QVERIFY(badgeText(yoga).isEmpty());
        // A kind without a chart link keeps the default policy, so the surface puts no menu of its
        // own on it.
        QCOMPARE(yoga->contextMenuPolicy(), Qt::DefaultContextMenu);

        // The dasa widget's own menu gets the link items, once however often it opens.
        QMenu* own = f.surface.widgetControl(dasa.id)->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        // The link items are added as the menu is about to open, and a second opening must replace
        // or keep them, not add them again.
        emit own->aboutToShow();
        emit own->aboutToShow();
        QCOMPARE(menuTexts(own), QStringList({"Copy", "|", "Link to → (off)", "     D-1", "✓  D-9 (off)"}));

        // Linking to the main chart stores no link.
        own->actions()[3]->trigger();
        Fixture::settle();
        QCOMPARE(f.placement(DashboardWidgetType::Dasa).linkedChartId, std::nullopt);
        QCOMPARE(badgeText(f.host(DashboardWidgetType::Dasa)), QStringLiteral("→ D-1"));
    }

    // A widget may make its own menu only as it is first asked for: the link items still join it, once.
    void aMenuMadeOnFirstUseGetsTheLinkItems() {
        Fixture f;
        // This factory makes its menu inside the context menu handler, so there is none yet for
        // the surface to find when it builds the widget.
        f.surface.registerWidgetFactory(DashboardWidgetType::Dasa, [](QObject*) {
            auto* root = new QFrame;
            root->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(root, &QWidget::customContextMenuRequested, root, [root](QPoint at) {
                auto* own = root->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
                if (!own) {
                    own = new QMenu(root);
                    own->addAction(QStringLiteral("Copy"));
                }
                own->popup(root->mapToGlobal(at));
            });
            return root;
        });
        f.attach();
        QWidget* control = f.surface.widgetControl(f.placement(DashboardWidgetType::Dasa).id);
        QVERIFY(!control->findChild<QMenu*>());
        // The first round creates the menu, the second reuses it; the same four entries both times
        // show that the link items arrive in time and are not added twice.
        for (int opening = 0; opening < 2; ++opening) {
            emit control->customContextMenuRequested(QPoint(5, 5));
            auto* own = control->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(own && own->isVisible());
            // Default layout, one chart: the widget has no stored link and so already follows D-1.
            QCOMPARE(menuTexts(own), QStringList({"Copy", "|", "Link to → (off)", "✓  D-1 (off)"}));
            own->close();
        }
    }

    void linkChoiceKeepsADraggedSplitter() {
        Fixture f;
        // A second chart is added before attach so that there is another chart to link to.
        f.vm.layout.widgets.append(at(DashboardWidgetType::Chart, 1, 0));
        f.vm.layout.widgets.last().chartId = QStringLiteral("other");
        f.vm.setEditMode(true);
        f.attach();
        f.show();
        DashboardGridLayout* grid = f.surface.gridLayout();
        const int before = grid->columnSizes()[0];
        auto* splitter = f.surface.gridHost()->findChildren<GridSplitter*>(QString(), Qt::FindDirectChildrenOnly).first();
        // Makes sure the first splitter found is the one right of column 0, whose width is
        // measured.
        QCOMPARE(grid->cellOf(splitter).column, 1);
        // Pressed at x = 3 and released at x = 43, the splitter moves by 40, and column 0 grows by
        // as much.
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(3, 100));
        QTest::mouseMove(splitter, QPoint(43, 100));
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(43, 100));
        QCOMPARE(grid->columnSizes()[0], before + 40);
        // Linking rebuilds the widgets while edit mode is still on. The dragged width has not been
        // saved by leaving edit mode, so the rebuild itself has to carry it over.
        f.surface.linkWidget(f.placement(DashboardWidgetType::Dasa).id, QStringLiteral("other"));
        Fixture::settle();
        // Forces the rebuilt grid to be laid out now, so the column sizes read next belong to the
        // new build.
        f.surface.gridHost()->layout()->activate();
        QCOMPARE(f.surface.gridLayout()->columnSizes()[0], before + 40);
        QCOMPARE(f.placement(DashboardWidgetType::Dasa).linkedChartId, std::optional(QStringLiteral("other")));
    }

    // Choosing a division inside a chart replaces that very chart, so its control must live until
    // its own handler has finished.
    void divisionChosenInsideAChartRebuildsAfterwards() {
        Fixture f;
        f.attach();
        f.show();
        QWidget* chart = f.surface.widgetControl(f.placement(DashboardWidgetType::Chart).id);
        QPointer<QWidget> watched = chart;
        // The handler sends the message and then goes on using its widget.
        chart->findChild<QMenu*>()->actions().first()->trigger();
        QVERIFY(watched);
        Fixture::settle();
        // Processing events by hand does not run deferred deletions, so they are sent here
        // explicitly; only then can the old control be gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!watched);
        QVERIFY(f.surface.widgetControl(f.placement(DashboardWidgetType::Chart).id));
    }
};

// The class is declared in a source file, so the moc output has to be included below it for its
// slots to be known to the test runner.
NV_TEST_CLASS(InteractiveDashboardControlTest)
#include "InteractiveDashboardControlTest.moc"
