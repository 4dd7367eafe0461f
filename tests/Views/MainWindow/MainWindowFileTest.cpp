/*
 * Drives the main window's file entries, mostly through its menu, and checks what the pickers were
 * asked, which status lines came and what was sent or written. A Harness installs a picker with a
 * fixed answer and listens for status and calculation messages; its `trigger` then runs a menu
 * entry found by key. The chart to be saved lives in CalculationBoundary, which is shared by the
 * whole process, so `init` resets it before each case and a case that needs a chart sets one
 * before it saves. The window itself is shared too, and is released in `cleanupTestCase`.
 */
#include "NvTest.h"

#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Models/Messages/RequestSaveFileMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Files/SmallFile.h"
#include "Services/Horoscope/HoroscopeFileManager.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/FileDialogs.h"
#include "Views/MainWindow.h"

#include <QFile>
#include <QMenu>

#include <memory>

using nv::CalculationBoundary;
using nv::Messenger;
using nv::ui::MainWindow;

namespace {

// One question put to a picker. For an "open" call `suggested` and `extension` stay empty, because
// `openFile` is given neither.
struct PickerCall {
    QString kind;
    QString title;
    QString suggested;
    QStringList filters;
    QString extension;
};

// Answers every picker with one fixed path (none: the user cancelled) and records what was asked.
class AnsweringFileDialogs : public nv::ui::FileDialogs {
public:
    // The list is borrowed, not owned: it must live for as long as this object is the installed
    // picker.
    AnsweringFileDialogs(QList<PickerCall>* calls, std::optional<QString> answer)
        : m_calls(calls)
        , m_answer(std::move(answer)) {}
    std::optional<QString> saveFile(QWidget*, const QString& title, const QString& suggested,
                                    const QStringList& filters, const QString& extension) override {
        m_calls->append({QStringLiteral("save"), title, suggested, filters, extension});
        return m_answer;
    }
    std::optional<QString> openFile(QWidget*, const QString& title, const QStringList& filters) override {
        m_calls->append({QStringLiteral("open"), title, {}, filters, {}});
        return m_answer;
    }

private:
    QList<PickerCall>* m_calls;
    std::optional<QString> m_answer;
};

// The window every case opens and saves through, built once for them all: it keeps nothing of a file.
std::unique_ptr<MainWindow> sharedWindow;

// Built on first use and not as a plain static object, since a widget can only be made once the
// application object exists.
MainWindow& theWindow() {
    if (!sharedWindow)
        sharedWindow =
            std::make_unique<MainWindow>(nv::test::scratchFolder() + QStringLiteral("/window-state.json"));
    return *sharedWindow;
}

// The window with the pickers answered, and what it said and sent.
struct Harness {
    explicit Harness(std::optional<QString> answer)
        : window(theWindow()) {
        // The body runs after the members are built, so `&calls` already points to a live list
        // although `calls` is declared below.
        nv::ui::FileDialogs::setInstance(std::make_unique<AnsweringFileDialogs>(&calls, std::move(answer)));
        Messenger::instance().subscribe<nv::UpdateStatusBarMessage>(
            &listener, [this](const nv::UpdateStatusBarMessage& m) { statuses << m.value; });
        Messenger::instance().subscribe<nv::CalculateHoroscopeMessage>(
            &listener, [this](const nv::CalculateHoroscopeMessage& m) { requests << m; });
    }
    // A destructor's body runs before the members go, so the installed picker is dropped while the
    // `calls` list it writes to still exists.
    ~Harness() { nv::ui::FileDialogs::setInstance(nullptr); }

    // Looks up the File submenu and then the item by their `nvKey` property, not by their label,
    // so the lookup does not depend on the language. The item must be enabled, as a user could not
    // choose it otherwise.
    void trigger(const char* key) {
        QMenu* file = nullptr;
        for (QAction* a : window.moreMenu()->actions())
            if (a->property("nvKey").toString() == QLatin1String("NvString.Menu.File"))
                file = a->menu();
        QVERIFY(file);
        for (QAction* a : file->actions())
            if (a->property("nvKey").toString() == QLatin1String(key)) {
                QVERIFY(a->isEnabled());
                a->trigger();
                // Leaves at the first match, so the failure below is reached only when no item
                // carries the key.
                return;
            }
        QFAIL("no such menu item");
    }

    QObject listener;
    MainWindow& window;
    QList<PickerCall> calls;
    // Status texts in order of arrival. Some cases compare the whole list, so one status line too
    // many fails them as well.
    QStringList statuses;
    QList<nv::CalculateHoroscopeMessage> requests;
};

QString fixture() {
    return nv::test::dataPath(QStringLiteral("horoscope/colombo.vrhf"));
}

// A file that cannot be opened gives an empty array, the same as an empty file does.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the same path on each call, and WriteOnly truncates, so a new call replaces the file of
// the last one. The local QFile closes as the function returns, so the caller finds the bytes on
// disk. A short write ends the whole run, because what follows would test the wrong content.
QString scratchFile(const QByteArray& bytes) {
    const QString path = nv::test::scratchFolder() + QStringLiteral("/chart.vrhf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the scratch file");
    return path;
}

// What the chart session does with a request: it becomes the current natal chart.
void becomeCurrent(const nv::CalculateHoroscopeMessage& message) {
    // Works on a copy, so the request held by the recorded message stays as the window sent it.
    auto natal = std::make_shared<nv::TathKalaCalculationRequest>(*message.request);
    natal->isNatal = true;
    CalculationBoundary::setCurrentChart(natal, message.metadata,
                                         std::make_shared<const nv::TathKalaCalculationResult>());
}

} // namespace

class MainWindowFileTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each case. The expected texts are English literals, and a chart left by an
    // earlier case would make the save without a chart find one.
    void init() {
        nv::LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
    }
    void cleanupTestCase() {
        // The window is a static object; left alone it would be destroyed after `main` returns,
        // when the application object is gone.
        sharedWindow.reset();
        CalculationBoundary::reset();
    }

    void openAsksForTheFilesChart() {
        Harness h(fixture());
        h.trigger("NvString.Menu.Open");

        QCOMPARE(h.calls.size(), 1);
        QCOMPARE(h.calls[0].kind, QStringLiteral("open"));
        QCOMPARE(h.calls[0].title, QStringLiteral("Open"));
        QCOMPARE(h.calls[0].filters, (QStringList{QStringLiteral("Nerivale Horoscope (*.vrhf)"),
                                                  QStringLiteral("All Files (*)")}));
        QCOMPARE(h.requests.size(), 1);
        const auto expected = nv::HoroscopeFileManager::load(fixture());
        // Compares the values behind the pointers: the window must send just what the file manager
        // reads from the same file.
        QCOMPARE(*h.requests[0].request, expected->request);
        // Metadata may be absent from a message or chart, so the pointer is checked before it is
        // followed.
        QVERIFY(h.requests[0].metadata);
        QCOMPARE(*h.requests[0].metadata, expected->metadata);
        // Without a calculation service the chart session reports its failure first.
        QCOMPARE(h.statuses.last(), QStringLiteral("Opened: colombo.vrhf"));
    }

    void openFailures_data() {
        QTest::addColumn<QByteArray>("content"); // null: the picker is cancelled
        QTest::addColumn<QStringList>("statuses");
        QTest::newRow("cancelled picker does nothing") << QByteArray() << QStringList();
        QTest::newRow("a file the reader cannot interpret")
            << QByteArray("just\nfour\nlines\nhere\n") << QStringList{"Failed to load file."};
        // This row names the key and its text in the error, where the unreadable and out-of-range
        // rows get the general line.
        QTest::newRow("a bad number in the INI form")
            << QByteArray("[Default]\nDate=abc\n")
            << QStringList{"Error: The value \"abc\" of \"Date\" is not a number."};

        // Files that once opened as some other chart: each is refused as a whole.
        const QStringList refused{"Failed to load file."};
        // Starts with the UTF-8 byte order mark. The Julian day is a valid one: days start at .5,
        // so .7815972222 is 0.2815972222 of a day past midnight, or 06:45:30 on 14 July 1985. Rows
        // built on it are therefore refused for their other keys.
        const QByteArray head = "\xEF\xBB\xBF[Default]\nDate=2446260.7815972222\n";
        const auto ini = [&](const QByteArray& keys) { return head + keys + "User=Nimal\n"; };
        const QByteArray place = "GMT=5.50\nLat=6.927079\nLon=79.861244\n";
        QTest::newRow("cut off before Lat and Lon") << head + "GMT=5.50\nST=0\n" << refused;
        QTest::newRow("cut off before Lon") << head + "GMT=5.50\nST=0\nLat=6.927079\n" << refused;
        QTest::newRow("no GMT") << ini("Lat=6.927079\nLon=79.861244\n") << refused;
        // A number that parses well but lies far outside the range of a latitude.
        QTest::newRow("Lat=1e300") << ini("GMT=5.50\nLat=1e300\nLon=79.861244\n") << refused;
        QTest::newRow("Lat=6,927079 reads as 6,927,079")
            << ini("GMT=5.50\nLat=6,927079\nLon=79.861244\n") << refused;
        QTest::newRow("Lat=-90.5") << ini("GMT=5.50\nLat=-90.5\nLon=79.861244\n") << refused;
        // One millionth of a degree past the limit, so the check may not round before it compares.
        QTest::newRow("Lon=180.000001") << ini("GMT=5.50\nLat=6.927079\nLon=180.000001\n") << refused;
        QTest::newRow("GMT=1e10") << ini("GMT=1e10\nLat=6.927079\nLon=79.861244\n") << refused;
        QTest::newRow("GMT=-14.25") << ini("GMT=-14.25\nLat=6.927079\nLon=79.861244\n") << refused;
        QTest::newRow("a Julian day in the year 10000") << "[Default]\nDate=5373559.0\n" + place << refused;
        QTest::newRow("a Julian day before the year 1") << "[Default]\nDate=1721000.5\n" + place << refused;
        QTest::newRow("a Julian day far beyond any calendar") << "[Default]\nDate=1e300\n" + place << refused;
        // 1 January 10000 begins at Julian day 5373484.5, so 5373544.0 is 59.5 days later: past 31
        // days of January and 28 of February, at noon on the 29th.
        QTest::newRow("29 February of 10000, which 9999 lacks")
            << "[Default]\nDate=5373544.0\n" + place << refused;
        // In this layout the lines hold the Julian day, the zone, the latitude and the longitude
        // by position, without keys.
        QTest::newRow("older Julian-day layout in the year 10000")
            << QByteArray("5373559.0\n5.5\n6.9\n79.8\nignored\n") << refused;
        QTest::newRow("older Julian-day layout with latitude 91")
            << QByteArray("2446260.78\n5.5\n91\n79.8\nignored\n") << refused;
        // Here the third line is the year, followed by month, day, hour, minute and second, then
        // latitude, longitude and the zone last.
        QTest::newRow("older calendar layout in the year 12000")
            << QByteArray("K\nF\n12000\n7\n14\n6\n45\n30\n6.9\n79.8\n5.5\n") << refused;
        QTest::newRow("older calendar layout with zone 15")
            << QByteArray("K\nF\n1985\n7\n14\n6\n45\n30\n6.9\n79.8\n15\n") << refused;
        // The Info text alone is as long as the limit, so the keys around it push the file over
        // whatever their length.
        QTest::newRow("a file above the size limit")
            << ini(place) + "Info=" + QByteArray(nv::SmallFile::largestSize, 'x') + "\n" << refused;
    }
    void openFailures() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, statuses);
        // Null content stands for a cancelled picker; any other content is written to the scratch
        // file, whose path becomes the answer.
        Harness h(content.isNull() ? std::nullopt : std::optional<QString>(scratchFile(content)));
        h.trigger("NvString.Menu.Open");
        QCOMPARE(h.statuses, statuses);
        // A refused file must not reach the calculation, not even with part of its values.
        QVERIFY(h.requests.isEmpty());
    }

    void saveWithoutChartShowsNoPicker() {
        // The picker would answer with a path if it were asked, so an empty `calls` shows that the
        // save stopped before it.
        Harness h(nv::test::scratchFolder() + QStringLiteral("/never.vrhf"));
        h.trigger("NvString.Menu.Save");
        QVERIFY(h.calls.isEmpty());
        QCOMPARE(h.statuses, QStringList{QStringLiteral("No active horoscope to save.")});
    }

    void openedChartSavesBackIdentically() {
        const QString out = nv::test::scratchFolder() + QStringLiteral("/out.vrhf");
        {
            // The inner scope ends the opening harness before the saving one installs its own
            // picker.
            Harness open(fixture());
            open.trigger("NvString.Menu.Open");
            QCOMPARE(open.requests.size(), 1);
            // Opening only sends a request; the chart must be made current by hand before there is
            // something to save.
            becomeCurrent(open.requests[0]);
        }
        Harness save(out);
        save.trigger("NvString.Menu.Save");

        QCOMPARE(save.calls.size(), 1);
        QCOMPARE(save.calls[0].kind, QStringLiteral("save"));
        QCOMPARE(save.calls[0].title, QStringLiteral("Save As..."));
        QCOMPARE(save.calls[0].suggested, QStringLiteral("NewHoroscope.vrhf"));
        QCOMPARE(save.calls[0].filters, QStringList{QStringLiteral("Nerivale Horoscope (*.vrhf)")});
        QCOMPARE(save.calls[0].extension, QStringLiteral("vrhf"));
        // Byte for byte, so a change in number format, key order or line ends fails the case too.
        QCOMPARE(readBytes(out), readBytes(fixture()));
        QCOMPARE(save.statuses, QStringList{QStringLiteral("Saved: out.vrhf")});
    }

    void saveRequestMessageSavesAChartWithoutMetadataAsNewUser() {
        auto request = std::make_shared<nv::TathKalaCalculationRequest>(
            nv::HoroscopeFileManager::load(fixture())->request);
        // Without metadata the save has to fill in a name and a sex itself: "New User" and male.
        CalculationBoundary::setCurrentChart(request, nullptr,
                                             std::make_shared<const nv::TathKalaCalculationResult>());
        const QString out = nv::test::scratchFolder() + QStringLiteral("/new.vrhf");
        Harness h(out);
        // Takes the message route instead of the menu entry; both lead to the same save.
        Messenger::instance().send(nv::RequestSaveFileMessage{});

        const auto saved = nv::HoroscopeFileManager::load(out);
        QVERIFY(saved);
        QCOMPARE(*saved->metadata.userName, QStringLiteral("New User"));
        QVERIFY(saved->metadata.isMale);
        QCOMPARE(saved->request.targetDateTime, request->targetDateTime);
    }

    void refusedSaveShowsWhyAndKeepsTheOldFile() {
        auto request = nv::HoroscopeFileManager::load(fixture())->request;
        request.temporaryLatitude = 6927079; // "6,927079" typed where the comma was meant as a point
        CalculationBoundary::setCurrentChart(std::make_shared<const nv::TathKalaCalculationRequest>(request),
                                             nullptr,
                                             std::make_shared<const nv::TathKalaCalculationResult>());
        // The target already holds other content, so the case can tell a refusal before writing
        // from one that has already truncated the file.
        const QString path = scratchFile("the chart saved before");
        Harness h(path);
        h.trigger("NvString.Menu.Save");
        QCOMPARE(h.statuses, QStringList{QStringLiteral(
                                 "Error: The latitude 6927079 is outside -90 to 90 and cannot be saved.")});
        QCOMPARE(readBytes(path), QByteArray("the chart saved before"));
    }

    void saveFailureIsShown() {
        const auto loaded = nv::HoroscopeFileManager::load(fixture());
        CalculationBoundary::setCurrentChart(
            std::make_shared<const nv::TathKalaCalculationRequest>(loaded->request),
            std::make_shared<const nv::HoroscopeFileMetadata>(loaded->metadata),
            std::make_shared<const nv::TathKalaCalculationResult>());
        Harness h(nv::test::scratchFolder() + QStringLiteral("/missing/folder/x.vrhf"));
        h.trigger("NvString.Menu.Save");
        // The size is checked first because the next line reads element 0. Only the start of the
        // text is compared there.
        QCOMPARE(h.statuses.size(), 1);
        QVERIFY2(h.statuses[0].startsWith(QLatin1String("Error: Cannot write ")), qPrintable(h.statuses[0]));
    }
};

NV_TEST_CLASS(MainWindowFileTest)
#include "MainWindowFileTest.moc"
