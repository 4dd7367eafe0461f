/*
 * Checks that the window's place and size survive a trip through a small JSON file, and that a
 * saved place is moved onto a screen that exists now. Tests that touch the disk work under the
 * scratch folder and write or read the raw text themselves, so the file format is tested apart
 * from the store's own round trip. save() returns an optional that is empty on success, which is
 * why success is written as !save(...). NaN in X or Y means that no place is known.
 */
#include "NvTest.h"

#include "Services/Shell/WindowStateStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

using nv::WindowStateSettings;
using nv::WindowStateStore;

namespace {

// Creates the folder but does not clear it, so each caller needs a name of its own to start
// without a file.
QString freshPath(const QString& name) {
    const QString folder = nv::test::scratchFolder() + QStringLiteral("/") + name;
    QDir().mkpath(folder);
    return folder + QStringLiteral("/window-state.json");
}

// A failed QVERIFY leaves only this helper: the failure is recorded, but the calling test runs on.
// The file is closed on return, so the store reads the complete text.
void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// NaN is not equal to itself, so the coordinates need isnan where the sizes can use ==.
bool isDefault(const WindowStateSettings& s) {
    return std::isnan(s.x) && std::isnan(s.y) && s.width == 1180 && s.height == 760 && !s.isMaximized;
}

} // namespace

class WindowStateStoreTest : public QObject {
    Q_OBJECT
private slots:
    void missingFileGivesFirstRunDefaults() {
        QVERIFY(isDefault(WindowStateStore(freshPath(QStringLiteral("missing"))).load()));
    }

    // Pins the exact bytes: member order, two-space indent and no newline at the end. X and Y have
    // to be set, because their default NaN would make save() refuse.
    void goldenText() {
        const QString path = freshPath(QStringLiteral("golden"));
        WindowStateSettings state;
        state.x = 100;
        state.y = 50;
        QVERIFY(!WindowStateStore(path).save(state));
        QCOMPARE(read(path),
                 QByteArray("{\n  \"X\": 100,\n  \"Y\": 50,\n  \"Width\": 1180,\n  \"Height\": 760,\n"
                            "  \"IsMaximized\": false\n}"));
    }

    // Order does not matter, an unknown member is skipped even when it holds nested values, and
    // the absent Height keeps its default of 760.
    void readsWhatTheFileSays() {
        const QString path = freshPath(QStringLiteral("read"));
        write(path,
              "{ \"Width\": 1180.5, \"X\": -20, \"Y\": 30, \"Unknown\": [1, {}], \"IsMaximized\": true }");
        const WindowStateSettings s = WindowStateStore(path).load();
        QCOMPARE(s.width, 1180.5);
        QCOMPARE(s.height, 760.0);
        QCOMPARE(s.x, -20.0);
        QCOMPARE(s.y, 30.0);
        QVERIFY(s.isMaximized);
    }

    // Each value is limited to the range -16777215 to 16777215. The height, 4294967296, is 2 to
    // the power 32, which would turn into 0 if it were merely cut to 32 bits.
    void coordinatesBeyondTheIntRangeAreClamped() {
        const QString path = freshPath(QStringLiteral("huge"));
        write(path, "{\"X\": 1e300, \"Y\": -3e9, \"Width\": 1e300, \"Height\": 4294967296}");
        const WindowStateSettings s = WindowStateStore(path).load();
        QCOMPARE(s.x, 16777215.0);
        QCOMPARE(s.y, -16777215.0);
        QCOMPARE(s.width, 16777215.0);
        QCOMPARE(s.height, 16777215.0);
    }

    void unusableFilesGiveDefaults_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("json null") << QByteArray("null");
        QTest::newRow("empty object") << QByteArray("{}");
        QTest::newRow("not json") << QByteArray("window please");
        QTest::newRow("NaN in quotes") << QByteArray("{\"X\": \"NaN\"}");
        QTest::newRow("flag as a number") << QByteArray("{\"IsMaximized\": 1}");
        QTest::newRow("lower-case names are other names") << QByteArray("{\"width\": 10}");
    }
    void unusableFilesGiveDefaults() {
        QFETCH(QByteArray, text);
        // The row's tag becomes the folder name, "json null" giving "json-null", so no row sees
        // another row's file.
        const QString path = freshPath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        write(path, text);
        QVERIFY(isDefault(WindowStateStore(path).load()));
    }

    // Only Y is set, so X is still NaN. The save must report an error and leave the earlier file
    // byte for byte as it was.
    void notANumberIsNotWrittenAndKeepsTheOldFile() {
        const QString path = freshPath(QStringLiteral("nan"));
        write(path, "{\"X\": 5}");
        WindowStateSettings state;
        state.y = 1;
        QVERIFY(WindowStateStore(path).save(state).has_value());
        QCOMPARE(read(path), QByteArray("{\"X\": 5}"));
    }

    void savingCreatesTheFolder() {
        const QString path = nv::test::scratchFolder() + QStringLiteral("/new/Nerivale/window-state.json");
        WindowStateSettings state;
        // Zero is a real coordinate and must come back as 0, not as "no place known".
        state.x = 0;
        state.y = 0;
        QVERIFY(!WindowStateStore(path).save(state));
        QCOMPARE(WindowStateStore(path).load().x, 0.0);
    }

    void unwritablePlaceReportsAndLeavesNoFile() {
        // The folder cannot be made: a file stands where it would go.
        const QString blocker = nv::test::scratchFolder() + QStringLiteral("/blocker");
        write(blocker, "x");
        WindowStateSettings state;
        state.x = 1;
        state.y = 1;
        QVERIFY(WindowStateStore(blocker + QStringLiteral("/window-state.json")).save(state).has_value());
        QVERIFY(!QFileInfo::exists(blocker + QStringLiteral("/window-state.json")));
    }

    // Each row gives the saved top left corner, the frame size, the usable area of each screen and
    // the expected corner, where nullopt means that no place is proposed.
    void placeOnScreens_data() {
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<std::optional<QPoint>>("placed");
        const QRect screen(0, 0, 1280, 800);
        // A panel along the top: the available area starts below it.
        const QRect underPanel(0, 28, 1280, 772);
        const QRect right(1280, 0, 1024, 768);
        const QSize window(1180, 760);
        QTest::newRow("inside stays where it closed")
            << QPoint(40, 20) << window << QList{screen} << std::optional(QPoint(40, 20));
        QTest::newRow("title bar under a panel comes down")
            << QPoint(40, 10) << window << QList{underPanel} << std::optional(QPoint(40, 28));
        QTest::newRow("above the top comes down")
            << QPoint(40, -44) << window << QList{screen} << std::optional(QPoint(40, 0));
        // The right edge would be at 600 + 1180 = 1780, so x drops to 1280 - 1180 = 100.
        QTest::newRow("past the right edge comes left")
            << QPoint(600, 20) << window << QList{screen} << std::optional(QPoint(100, 20));
        // At 1400 by 900 the frame cannot fit, so the top left corner wins and the right and
        // bottom edges hang over.
        QTest::newRow("larger than the area keeps its top left")
            << QPoint(-30, -30) << QSize(1400, 900) << QList{screen} << std::optional(QPoint(0, 0));
        // The frame spans x from 1200 to 2000: 80 wide on the first screen and 720 on the second.
        // It goes to the second, whose left edge is 1280.
        QTest::newRow("mostly on the second screen goes there")
            << QPoint(1200, 10) << QSize(800, 600) << QList{screen, right} << std::optional(QPoint(1280, 10));
        QTest::newRow("off every screen is left to the toolkit")
            << QPoint(-50000, 40000) << window << QList{screen, right} << std::optional<QPoint>();
        QTest::newRow("no screen at all")
            << QPoint(0, 0) << window << QList<QRect>() << std::optional<QPoint>();
        // Corner plus size is 33554430, which still fits an int, and the frame then lies off the
        // screen.
        QTest::newRow("the largest coordinates stay in range")
            << QPoint(16777215, 16777215) << QSize(16777215, 16777215) << QList{screen}
            << std::optional<QPoint>();
    }
    void placeOnScreens() {
        QFETCH(QPoint, saved);
        QFETCH(QSize, frame);
        QFETCH(QList<QRect>, areas);
        QFETCH(std::optional<QPoint>, placed);
        QCOMPARE(WindowStateStore::placeOnScreens(saved, frame, areas), placed);
    }

    void defaultPathIsInTheUserFolder() {
        QVERIFY(WindowStateStore::getPath().endsWith(QStringLiteral("/Nerivale/window-state.json")));
    }
};

NV_TEST_CLASS(WindowStateStoreTest)
#include "WindowStateStoreTest.moc"
