/*
 * Checks how a DashboardLayoutStore reads and writes its JSON layout file. The tests put bytes at
 * the path the store reports, or save a layout through it, then load and compare the layout, the
 * warnings raised and the files left in the folder. Each store is built after the setup step has
 * pointed the user folder at a scratch folder. The warnings come from one shared FileWarnings
 * object, so a test attaches its spy just before the load it wants to observe.
 */
#include "NvTest.h"

#include "Models/Dashboard/DashboardLayoutBounds.h"
#include "Models/Dashboard/DashboardLayoutFiles.h"
#include "Services/Dashboard/DashboardLayoutStore.h"
#include "Services/Files/FileKeepAside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

using nv::DashboardLayoutFiles;
using nv::DashboardLayoutSettings;
using nv::DashboardLayoutStore;
using nv::WidgetSettings;

namespace {

// A failed QVERIFY here returns from this helper only, so the calling test runs on, although
// marked as failed. The file is closed when it goes out of scope, so its bytes are on disk before
// the store opens it.
void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A file that cannot be opened reads as empty, just like one of zero length, so tests that care
// about the difference check for existence separately.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class DashboardLayoutStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again for each data row, so a .bad file
    // from one row cannot affect the next.
    void init() {
        // Every test starts with its own empty per-user folder.
        qputenv("XDG_CONFIG_HOME", nv::test::scratchFolder().toUtf8());
    }

    void pathIsTheFileInTheUserFolder() {
        const DashboardLayoutStore store(DashboardLayoutFiles::kpBirth());
        QCOMPARE(store.getPath(), qEnvironmentVariable("XDG_CONFIG_HOME") +
                                      QStringLiteral("/Nerivale/kp-birth-layout.v4.json"));
    }

    void unusableFilesGiveTheDefaultLayout_data() {
        QTest::addColumn<std::optional<QByteArray>>("text");
        QTest::addColumn<bool>("keptAside");
        // An optional without a value means no file is written at all. The "empty file" row holds
        // a value of zero bytes, so there a file does exist and counts as damaged.
        QTest::newRow("missing file") << std::optional<QByteArray>() << false;
        QTest::newRow("json null") << std::optional<QByteArray>("null") << false;
        QTest::newRow("empty file") << std::optional<QByteArray>("") << true;
        QTest::newRow("not json") << std::optional<QByteArray>("{ \"FontScale\": 1.3,") << true;
        QTest::newRow("null placement") << std::optional<QByteArray>("{\"Widgets\": [null]}") << true;
    }
    void unusableFilesGiveTheDefaultLayout() {
        QFETCH(std::optional<QByteArray>, text);
        QFETCH(bool, keptAside);
        const DashboardLayoutStore store(DashboardLayoutFiles::mainHoroscope());
        if (text)
            write(store.getPath(), *text);
        QSignalSpy warnings(&nv::FileWarnings::instance(), &nv::FileWarnings::warningRaised);

        const DashboardLayoutSettings layout = store.load();

        QCOMPARE(layout.fontScale, 1.0);
        QCOMPARE(layout.widgets.size(), 7);
        QCOMPARE(warnings.size(), keptAside ? 1 : 0);
        const QString bad = store.getPath() + QStringLiteral(".bad");
        QCOMPARE(QFileInfo::exists(bad), keptAside);
        if (keptAside) {
            QCOMPARE(read(bad), *text);
            // The damaged file has to be moved rather than copied: nothing may remain under the
            // original name.
            QVERIFY(!QFileInfo::exists(store.getPath()));
        }
    }

    // A damaged or hand-edited file once kept the window from appearing: thousands of tracks or a
    // widget far outside the grid made the surface walk billions of cells. Such a file is kept aside
    // like an unreadable one, and the default layout is used.
    void layoutsBeyondTheBoundsAreKeptAside_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        // Builds a JSON array of ones, so a count of 3 gives [1,1,1].
        const auto numbers = [](int count) {
            QByteArrayList items(count, "1");
            return '[' + items.join(',') + ']';
        };
        // Puts one widget in a 2 × 2 grid. Members left out take their defaults, row 0, column 0
        // and a span of 1 × 1, which is why a row that sets only "Col" to -3 expects "row 0,
        // column -3 spanning 1 × 1".
        const auto widgetAt = [](const QByteArray& members) {
            return R"({"ColumnWidthStars":[1,1],"RowHeightStars":[1,1],"Widgets":[{"Type":1,)" + members + "}]}";
        };
        QTest::newRow("five thousand columns")
            << R"({"RowHeightStars":[1],"Widgets":[],"ColumnWidthStars":)" + numbers(5000) + '}'
            << "it holds 5000 columns, more than 24";
        QTest::newRow("twenty-five rows") << R"({"Widgets":[],"RowHeightStars":)" + numbers(25) + '}'
                                          << "it holds 25 rows, more than 24";
        QTest::newRow("a widget two billion rows down")
            << widgetAt(R"("Row":2000000000)")
            << "it holds a widget at row 2000000000, column 0 spanning 1 × 1 outside the 2 × 2 grid";
        QTest::newRow("a widget left of the grid")
            << widgetAt(R"("Col":-3)") << "it holds a widget at row 0, column -3 spanning 1 × 1 outside the 2 × 2 grid";
        // Row 1 plus a span of 2147483647 is one more than a 32-bit int can hold. A wrapped sum
        // would be negative and look as if it fitted in the grid, so this row needs a check that
        // does not overflow.
        QTest::newRow("a span that overflows")
            << widgetAt(R"("Row":1,"RowSpan":2147483647)")
            << "it holds a widget at row 1, column 0 spanning 2147483647 × 1 outside the 2 × 2 grid";
        QTest::newRow("a span of none") << widgetAt(R"("ColSpan":0)")
                                        << "it holds a widget at row 0, column 0 spanning 1 × 0 outside the 2 × 2 grid";
        QTest::newRow("a stack order at the end of int") << widgetAt(R"("StackOrder":2147483647)")
                                                         << "it holds a stack order of 2147483647";
        QTest::newRow("a stack height of none") << widgetAt(R"("StackHeightStar":0)")
                                                << "it holds a stack height of 0";
        // The explicit QByteArray matters where nothing is concatenated: Qt Test stores a plain
        // literal as a QString, which would not match the type of the "text" column.
        QTest::newRow("a column of no width") << QByteArray(R"({"ColumnWidthStars":[1,-2],"Widgets":[]})")
                                              << "it holds a size of -2 among the columns";
        // 1e300 is still a finite double, so a test for infinity alone would let it through.
        QTest::newRow("a row beyond any screen") << QByteArray(R"({"RowHeightStars":[1e300],"Widgets":[]})")
                                                 << "it holds a size of 1e+300 among the rows";
        QTest::newRow("a text scale of a hundred") << QByteArray(R"({"FontScale":100})")
                                                   << "it holds a text scale of 100";
        // One widget past the limit of 64. All of them sit in the only cell of a 1 × 1 grid, so
        // the count is the sole reason to refuse the file.
        QByteArrayList widgets(65, R"({"Type":2})");
        QTest::newRow("sixty-five widgets")
            << R"({"ColumnWidthStars":[1],"RowHeightStars":[1],"Widgets":[)" + widgets.join(',') + "]}"
            << "it holds 65 widgets, more than 64";
    }
    void layoutsBeyondTheBoundsAreKeptAside() {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        const DashboardLayoutStore store(DashboardLayoutFiles::kpGochara());
        write(store.getPath(), text);
        QSignalSpy warnings(&nv::FileWarnings::instance(), &nv::FileWarnings::warningRaised);

        const DashboardLayoutSettings layout = store.load();

        QCOMPARE(layout.widgets.size(), 7);
        QCOMPARE(layout.columnWidthStars, DashboardLayoutSettings::defaultColumnWidthStars());
        QCOMPARE(warnings.size(), 1);
        // The first index picks the emission and the second its argument. The message names the
        // files without their folder.
        QCOMPARE(warnings.at(0).at(0).toString(),
                 QStringLiteral("kp-gochara-layout.v4.json could not be read (%1); it was kept as "
                                "kp-gochara-layout.v4.json.bad and defaults are used.")
                     .arg(reason));
        QCOMPARE(read(store.getPath() + QStringLiteral(".bad")), text);
    }

    // The largest layout the edit strip and the add buttons let a user make.
    void theLargestLayoutAUserCanMakeLoadsBack() {
        DashboardLayoutSettings layout;
        layout.columnWidthStars = QList<double>(nv::DashboardLayoutBounds::largestTrackCount, 86.5);
        layout.rowHeightStars = QList<double>(nv::DashboardLayoutBounds::largestTrackCount, 3840);
        layout.fontScale = 1.5;
        layout.widgets = QList<nv::WidgetPlacement>(nv::DashboardLayoutBounds::largestWidgetCount);
        for (int i = 0; i < layout.widgets.size(); ++i) {
            // Each widget reaches exactly to the last row and column: for i = 5, row 5 spans 19
            // and column 18 spans 6, both ending at 24. Widgets 0 and 24 cover the same cells and
            // differ in their stack order.
            nv::WidgetPlacement& p = layout.widgets[i];
            p.type = nv::DashboardWidgetType::Dasa;
            p.row = i % 24;
            p.col = 23 - i % 24;
            p.rowSpan = 24 - p.row;
            p.colSpan = 24 - p.col;
            p.stackOrder = i;
            p.stackHeightStar = 612;
        }
        const DashboardLayoutStore store(DashboardLayoutFiles::mainHoroscope());
        QCOMPARE(store.save(layout), std::nullopt);
        // Attached after the save, so that only warnings from the load are counted.
        QSignalSpy warnings(&nv::FileWarnings::instance(), &nv::FileWarnings::warningRaised);
        const DashboardLayoutSettings loaded = store.load();
        QCOMPARE(warnings.size(), 0);
        QCOMPARE(loaded.widgets, layout.widgets);
        QCOMPARE(loaded.rowHeightStars, layout.rowHeightStars);
    }

    void savedLayoutLoadsBack() {
        DashboardLayoutSettings layout;
        layout.fontScale = 1.3;
        layout.rowHeightStars = {400, 250.5, 120};
        layout.widgets.removeLast();
        auto dasa = std::make_shared<WidgetSettings>();
        dasa->dasaMode = 1;
        // Widget settings are stored under a key derived from the widget's id, so the key must
        // come from a widget that is still in the list.
        const QString key = DashboardLayoutSettings::settingsKey(layout.widgets[2].id);
        layout.widgetSettings.insertOrAssign(key, dasa);

        const DashboardLayoutStore store(DashboardLayoutFiles::tathKala());
        QCOMPARE(store.save(layout), std::nullopt);
        // These three bytes are the UTF-8 byte order mark, which the saved file must not begin
        // with.
        QVERIFY(!read(store.getPath()).startsWith("\xEF\xBB\xBF"));

        const DashboardLayoutSettings loaded = store.load();
        QCOMPARE(loaded.fontScale, 1.3);
        QCOMPARE(loaded.rowHeightStars, layout.rowHeightStars);
        QCOMPARE(loaded.widgets, layout.widgets);
        QCOMPARE(loaded.widgetSettings.size(), 1);
        // The first star reaches the shared pointer and the second the settings, so contents are
        // compared, not addresses.
        QCOMPARE(**loaded.widgetSettings.find(key), *dasa);
    }

    void failedSaveIsReportedAndKeepsTheOldFile_data() {
        QTest::addColumn<bool>("fileSizeLimit");
        QTest::addColumn<double>("fontScale");
        QTest::newRow("the folder takes no more bytes") << true << 1.0;
        // JSON has no way to write NaN, so this save has to fail without any limit on the file
        // size.
        QTest::newRow("a scale that is not a number") << false << std::nan("");
    }
    void failedSaveIsReportedAndKeepsTheOldFile() {
        QFETCH(bool, fileSizeLimit);
        QFETCH(double, fontScale);
        const DashboardLayoutStore store(DashboardLayoutFiles::houseChart());
        const QByteArray old = "{\"FontScale\": 1.5, \"Widgets\": []}";
        // Written before the limit is lowered, because this text is itself longer than 8 bytes.
        write(store.getPath(), old);
        DashboardLayoutSettings layout;
        layout.fontScale = fontScale;

        // A file-size limit makes the write itself fail part-way, as a full disk would; running as the
        // super-user, a folder without write permission would not.
        std::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit returns an error; by default the signal
        // would end the whole test process.
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        if (fileSizeLimit) {
            rlimit small = previous;
            // Only the soft limit is lowered. An ordinary process can raise it again up to the
            // hard limit, but could not undo a lowered hard limit.
            small.rlim_cur = 8;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        const std::optional<QString> error = store.save(layout);
        // Restored before any check, since a failing QVERIFY returns at once and would leave later
        // tests under the 8-byte limit.
        setrlimit(RLIMIT_FSIZE, &previous);

        QVERIFY(error.has_value());
        QVERIFY(!error->isEmpty());
        QCOMPARE(read(store.getPath()), old);
        // The old file must be the only one listed, so a failed save may leave neither a partly
        // written file nor a .bad copy beside it.
        QCOMPARE(QDir(QFileInfo(store.getPath()).absolutePath()).entryList(QDir::Files),
                 QStringList({QStringLiteral("house-layout.json")}));
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output is included below, where
// the class is already complete.
NV_TEST_CLASS(DashboardLayoutStoreTest)
#include "DashboardLayoutStoreTest.moc"
