#include "NvTest.h"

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

void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class DashboardLayoutStoreTest : public QObject {
    Q_OBJECT
private slots:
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
            QVERIFY(!QFileInfo::exists(store.getPath()));
        }
    }

    void savedLayoutLoadsBack() {
        DashboardLayoutSettings layout;
        layout.fontScale = 1.3;
        layout.rowHeightStars = {400, 250.5, 120};
        layout.widgets.removeLast();
        auto dasa = std::make_shared<WidgetSettings>();
        dasa->dasaMode = 1;
        const QString key = DashboardLayoutSettings::settingsKey(layout.widgets[2].id);
        layout.widgetSettings.insertOrAssign(key, dasa);

        const DashboardLayoutStore store(DashboardLayoutFiles::tathKala());
        QCOMPARE(store.save(layout), std::nullopt);
        QVERIFY(!read(store.getPath()).startsWith("\xEF\xBB\xBF"));

        const DashboardLayoutSettings loaded = store.load();
        QCOMPARE(loaded.fontScale, 1.3);
        QCOMPARE(loaded.rowHeightStars, layout.rowHeightStars);
        QCOMPARE(loaded.widgets, layout.widgets);
        QCOMPARE(loaded.widgetSettings.size(), 1);
        QCOMPARE(**loaded.widgetSettings.find(key), *dasa);
    }

    void failedSaveIsReportedAndKeepsTheOldFile_data() {
        QTest::addColumn<bool>("fileSizeLimit");
        QTest::addColumn<double>("fontScale");
        QTest::newRow("the folder takes no more bytes") << true << 1.0;
        QTest::newRow("a scale that is not a number") << false << std::nan("");
    }
    void failedSaveIsReportedAndKeepsTheOldFile() {
        QFETCH(bool, fileSizeLimit);
        QFETCH(double, fontScale);
        const DashboardLayoutStore store(DashboardLayoutFiles::houseChart());
        const QByteArray old = "{\"FontScale\": 1.5, \"Widgets\": []}";
        write(store.getPath(), old);
        DashboardLayoutSettings layout;
        layout.fontScale = fontScale;

        // A file-size limit makes the write itself fail part-way, as a full disk would; running as the
        // super-user, a folder without write permission would not.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        if (fileSizeLimit) {
            rlimit small = previous;
            small.rlim_cur = 8;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        const std::optional<QString> error = store.save(layout);
        setrlimit(RLIMIT_FSIZE, &previous);

        QVERIFY(error.has_value());
        QVERIFY(!error->isEmpty());
        QCOMPARE(read(store.getPath()), old);
        QCOMPARE(QDir(QFileInfo(store.getPath()).absolutePath()).entryList(QDir::Files),
                 QStringList({QStringLiteral("house-layout.json")}));
    }
};

NV_TEST_CLASS(DashboardLayoutStoreTest)
#include "DashboardLayoutStoreTest.moc"
