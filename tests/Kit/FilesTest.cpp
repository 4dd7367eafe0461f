/*
 * Checks how files are written, read back and set aside, using real files in scratch folders.
 * Writes go through AtomicFile, which returns an error text on failure and nothing on success, so
 * a negated call in a check means the write worked. Reads of per-user JSON go through PerUserFile,
 * where unreadable content ends up beside the original as ".bad" and raises one warning on the
 * shared FileWarnings object. Several tests change process-wide state, such as environment
 * variables, the umask or the file-size limit, and put it back.
 */
#include "NvTest.h"

#include "Services/Files/AtomicFile.h"
#include "Models/WindowStateSettings.h"
#include "Services/Files/FileKeepAside.h"
#include "Services/Files/PerUserFile.h"
#include "Services/Files/SmallFile.h"
#include "Services/Files/UserDataFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStringEncoder>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace nv;

namespace {
// A file that cannot be opened reads as empty, so comparing with non-empty content also proves
// that the file exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The mask keeps only the permission bits and drops the file type. The struct starts zeroed, so a
// path that stat cannot find gives 0, which does not match an expected 0600.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

// Restores an environment variable when the test leaves.
struct EnvGuard
{
    QByteArray name, old;
    // Tells an unset variable from an empty one, because qgetenv returns an empty array for both.
    // The destructor uses it to choose between restoring the value and unsetting the name.
    bool had;
    EnvGuard(const char* n, const QByteArray& value) : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n))
    {
        qputenv(n, value);
    }
    ~EnvGuard() { had ? qputenv(name.constData(), old) : qunsetenv(name.constData()); }
};
} // namespace

class FilesTest : public QObject
{
    Q_OBJECT
private slots:
    void userFolder_data()
    {
        QTest::addColumn<QByteArray>("xdg");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute XDG_CONFIG_HOME") << QByteArray("/tmp/nv-xdg") << "/tmp/nv-xdg/Nerivale";
        QTest::newRow("relative XDG_CONFIG_HOME is ignored") << QByteArray("rel/dir") << "/home/u/.config/Nerivale";
        // The guard puts an empty value in the environment rather than removing the name, so this
        // row covers a variable that is set but empty.
        QTest::newRow("empty XDG_CONFIG_HOME") << QByteArray() << "/home/u/.config/Nerivale";
    }
    void userFolder()
    {
        QFETCH(QByteArray, xdg);
        QFETCH(QString, expected);
        // A fixed HOME makes the fallback path predictable: /home/u plus .config when
        // XDG_CONFIG_HOME is relative or empty.
        EnvGuard home("HOME", "/home/u");
        EnvGuard config("XDG_CONFIG_HOME", xdg);
        QCOMPARE(UserDataFolder::path(), expected);
        QCOMPARE(UserDataFolder::filePath("a.json"), expected + "/a.json");
    }

    void writesUtf8WithOptionalBom()
    {
        const QString dir = test::scratchFolder();
        // The test does not create "sub" itself, so this also covers a write into a folder that
        // may be absent.
        const QString plain = dir + "/sub/plain.txt";
        QVERIFY(!AtomicFile::writeText(plain, QString::fromUtf8("ශ්‍රී")));
        QCOMPARE(readAll(plain), QString::fromUtf8("ශ්‍රී").toUtf8());
        AtomicFile::Options bom;
        bom.byteOrderMark = true;
        QVERIFY(!AtomicFile::writeText(dir + "/bom.txt", "x", bom));
        // The three mark bytes come first, then the text. The literal works because x is not a hex
        // digit; a letter from a to f there would be absorbed into the last escape.
        QCOMPARE(readAll(dir + "/bom.txt"), QByteArray("\xEF\xBB\xBFx"));
    }

    void failedWriteLeavesThePreviousFileAndSaysWhy_data()
    {
        // The two sizes fail at different moments: 100000 characters overflow the write buffer at
        // once, while 100 may stay in it until the final flush. Both must report the error.
        QTest::addColumn<int>("size");
        QTest::newRow("a write larger than the buffer") << 100000;
        QTest::newRow("a write the buffer would hold until commit") << 100;
    }
    void failedWriteLeavesThePreviousFileAndSaysWhy()
    {
        QFETCH(int, size);
        const QString path = test::scratchFolder() + "/settings.json";
        QVERIFY(!AtomicFile::writeText(path, "{\"good\":true}"));
        const QByteArray before = readAll(path);

        // A file-size limit makes the write itself fail part-way, as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        // Passing this limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write fails with EFBIG instead, which is the "File too large" in the
        // expected message.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        // Only the soft limit drops to 4 bytes. The hard limit stays, so the process may raise the
        // soft one again afterwards.
        small.rlim_cur = 4;
        setrlimit(RLIMIT_FSIZE, &small);
        const auto error = AtomicFile::writeText(path, QString(size, 'x'));
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the limit on for every later write of this process.
        setrlimit(RLIMIT_FSIZE, &old);

        QVERIFY(error.has_value());
        QCOMPARE(*error, "Cannot write " + path + ": File too large");
        QCOMPARE(readAll(path), before);
        // The folder holds only the original, so the failed write left no temporary file behind.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList({"settings.json"}));
    }

    void failedRenameLeavesTargetUntouched()
    {
        const QString dir = test::scratchFolder();
        // A file cannot be renamed over a folder, so the failure comes at the last step, after the
        // new content has been written.
        QDir().mkpath(dir + "/target-is-a-folder");
        QVERIFY(AtomicFile::writeText(dir + "/target-is-a-folder", "x").has_value());
        QVERIFY(QFileInfo(dir + "/target-is-a-folder").isDir());
    }

    // What a save killed before its rename left beside the file: QSaveFile's "<name>.XXXXXX".
    void leftoversOfEarlierWrites_data()
    {
        QTest::addColumn<bool>("perUserFolder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("removed");
        QTest::newRow("an earlier write's leftover in the per-user folder goes")
            << true << "dashboard-layout.json.aBcDeF" << 3600 << true;
        QTest::newRow("beside a file the user chose nothing goes")
            << false << "dashboard-layout.json.aBcDeF" << 3600 << false;
        QTest::newRow("a leftover of another file stays") << true << "house-layout.json.aBcDeF" << 3600 << false;
        QTest::newRow("the kept-aside copy stays") << true << "dashboard-layout.json.bad" << 3600 << false;
        QTest::newRow("a name QSaveFile never gives stays") << true << "dashboard-layout.json.abc123" << 3600 << false;
        // Same folder and name as the first row; only the age differs. A fresh file may belong to
        // a writer that has not renamed it yet.
        QTest::newRow("a write under way in another copy of the program stays")
            << true << "dashboard-layout.json.aBcDeF" << 0 << false;
    }
    void leftoversOfEarlierWrites()
    {
        QFETCH(bool, perUserFolder);
        QFETCH(QString, name);
        QFETCH(int, ageSeconds);
        QFETCH(bool, removed);
        // Puts the per-user folder inside a scratch folder, so the test does not touch the real
        // settings of whoever runs it.
        EnvGuard config("XDG_CONFIG_HOME", test::scratchFolder().toUtf8());
        const QString folder = perUserFolder ? UserDataFolder::path() : test::scratchFolder();
        QVERIFY(QDir().mkpath(folder));
        const QString leftover = folder + '/' + name;
        QFile file(leftover);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("{\"whole\": \"copy\"}") > 0);
        // Written out before the time is set, or closing would stamp it now.
        QVERIFY(file.flush());
        // setFileTime needs an open file, so this comes before close. An age of 3600 dates the
        // leftover one hour back.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
        file.close();

        // Cleaning up is a side effect of an ordinary write: saving dashboard-layout.json is what
        // removes, or spares, the leftover beside it.
        QVERIFY(!AtomicFile::writeText(folder + "/dashboard-layout.json", "{}"));
        QCOMPARE(QFileInfo::exists(leftover), !removed);
        QCOMPARE(readAll(folder + "/dashboard-layout.json"), QByteArray("{}"));
    }

    void ownerOnlyFileIsMode600()
    {
        const QString path = test::scratchFolder() + "/account.json";
        // Even over a world-readable file and with a permissive umask, the secret's file is 600.
        QVERIFY(!AtomicFile::writeText(path, "old"));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                        QFileDevice::ReadGroup | QFileDevice::WriteOther);
        // A umask of 0 takes no bits away, so the 0600 found below must come from the ownerOnly
        // option. The file being replaced starts at 0646.
        const mode_t oldMask = ::umask(0);
        AtomicFile::Options secret;
        secret.ownerOnly = true;
        // The result is kept and checked only after the umask is back, so a failed check cannot
        // leave it at 0.
        const auto error = AtomicFile::writeText(path, "{\"refreshToken\":\"t\"}", secret);
        ::umask(oldMask);
        QVERIFY(!error);
        QCOMPARE(modeOf(path), mode_t(0600));
        QCOMPARE(readAll(path), QByteArray("{\"refreshToken\":\"t\"}"));
    }

    // One rule for every per-user file: absent or null is quiet, anything else unreadable is kept aside.
    void perUserFileRule_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: a named pipe in the file's place
        // Independent of the warning column: a JSON null gives no value and no warning either.
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("warning"); // empty: none, and no ".bad" copy
        QTest::newRow("a readable file") << QByteArray("{\"Width\": 900}") << true << QString();
        QTest::newRow("null reads as absent, quietly") << QByteArray(" null\n") << false << QString();
        // Every store reads a file its byte-order mark names the encoding of, as the preferences always did.
        QTest::newRow("UTF-8 with its byte-order mark")
            << QByteArray("\xEF\xBB\xBF{\"Width\": 900}") << true << QString();
        QTest::newRow("UTF-16 LE with its byte-order mark")
            << QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(
                   QStringLiteral("{\"Width\": 900}")))
            << true << QString();
        QTest::newRow("UTF-16 BE with its byte-order mark")
            << QByteArray(QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom)(
                   QStringLiteral("{\"Width\": 900}")))
            << true << QString();
        QTest::newRow("a damaged file is kept aside")
            << QByteArray("{\"Width\": ") << false << "window-state.json could not be read";
        QTest::newRow("a pipe is kept aside, never opened")
            << QByteArray() << false << "window-state.json could not be read (it is not a regular file)";
        // Valid JSON, but no store should spend seconds reading it at every start.
        QTest::newRow("a file above the size limit is kept aside")
            << "{\"Width\": 900, \"Pad\": \"" + QByteArray(SmallFile::largestSize, ' ') + "\"}" << false
            << "window-state.json could not be read (it is larger than 1 MB)";
    }
    void perUserFileRule()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, read);
        QFETCH(QString, warning);
        const QString path = test::scratchFolder() + "/window-state.json";
        // Tests for null, not for empty, because a default QByteArray is the marker for the pipe
        // row. Opening a pipe for reading normally blocks until a writer appears, so the reader
        // has to look at the file type first.
        if (content.isNull())
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else
            QVERIFY(!AtomicFile::writeBytes(path, content, {}));
        // A spy records only signals sent after it was made, so it has to exist before the read.
        QSignalSpy warnings(&FileWarnings::instance(), &FileWarnings::warningRaised);

        const auto settings = PerUserFile::readJson<WindowStateSettings, NvJsonContext>(path);

        QCOMPARE(settings.has_value(), read);
        if (read)
            QCOMPARE(settings->width, 900.0);
        // A ".bad" copy and a warning go together: either both appear or neither does.
        QCOMPARE(QFileInfo::exists(path + ".bad"), !warning.isEmpty());
        QCOMPARE(warnings.count(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty()) {
            // Only the start is compared, so a row need not give the whole message, such as the
            // parser's detail for damaged JSON.
            QVERIFY2(warnings.at(0).at(0).toString().startsWith(warning),
                     qPrintable(warnings.at(0).at(0).toString()));
            QVERIFY(!QFileInfo::exists(path)); // the defaults may now be written in its place
            // The copy ends up readable by its owner alone, even for the pipe, which was made with
            // a request for 0644.
            QCOMPARE(modeOf(path + ".bad"), mode_t(0600));
        }
    }

    void keepAsideRenamesAndWarnsOnce()
    {
        const QString path = test::scratchFolder() + "/window-state.json";
        // An older ".bad" is already in the way; the newer damaged file has to replace it.
        QVERIFY(!AtomicFile::writeText(path + ".bad", "older bad"));
        QVERIFY(!AtomicFile::writeText(path, "{broken"));
        QSignalSpy warnings(&FileWarnings::instance(), &FileWarnings::warningRaised);
        QCOMPARE(FileKeepAside::keepAside(path, "unexpected end of text"), path + ".bad");
        QCOMPARE(warnings.count(), 1);
        QVERIFY(warnings.at(0).at(0).toString().contains("window-state.json"));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(readAll(path + ".bad"), QByteArray("{broken"));
        // Nothing to keep: no warning.
        QCOMPARE(FileKeepAside::keepAside(path, "x"), QString());
        QCOMPARE(warnings.count(), 1);
    }
};

NV_TEST_CLASS(FilesTest)
#include "FilesTest.moc"
