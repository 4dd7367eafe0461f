/*
 * Exercises the real file system under temporary directories, so modes and links are checked as
 * the system reports them. The folder tests plant a state (nothing, a link, a folder that is too
 * open), call ensure and then look at what is on disk. The file test goes on from the folder
 * ensure returns, which is the order writeFile is used in. The thumbnail test uses no directory
 * and reads a counter that outlives single calls.
 */
#include "NvTest.h"

#include "Services/Printing/PrintFolder.h"
#include "Services/Printing/PrintThumbnailCache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include <sys/stat.h>

// Where Print puts its PDF: a folder of the user's own, never through a link planted by someone else.

using namespace nv;

namespace {

mode_t modeOf(const QString& path) {
    // Zeroed, so a failed lstat yields mode 0, which matches no expected 0700. lstat reports a
    // link itself instead of its target.
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

class PrintFolderTest : public QObject {
    Q_OBJECT

private slots:
    void createsAnOwnerOnlyFolder() {
        QTemporaryDir root;
        const QString folder = PrintFolder::ensure(root.path());
        QCOMPARE(folder, root.path() + QStringLiteral("/Nerivale/print"));
        QCOMPARE(modeOf(folder), mode_t(0700));
        QCOMPARE(modeOf(root.path() + QStringLiteral("/Nerivale")), mode_t(0700));
        // A second call finds it as it is.
        QCOMPARE(PrintFolder::ensure(root.path()), folder);
    }

    void refusesAFolderThatIsALink() {
        QTemporaryDir root;
        QTemporaryDir elsewhere;
        // Only the parent is made, leaving the name print free for the link.
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Nerivale")));
        QVERIFY(QFile::link(elsewhere.path(), root.path() + QStringLiteral("/Nerivale/print")));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)PrintFolder::ensure(root.path()));
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }

    void narrowsAFolderOpenToOthers() {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Nerivale/print")));
        // Set explicitly because the umask limits the mode mkpath gives.
        QVERIFY(::chmod(QFile::encodeName(root.path() + QStringLiteral("/Nerivale/print")).constData(),
                        0777) == 0);
        QCOMPARE(modeOf(PrintFolder::ensure(root.path())), mode_t(0700));
    }

    void aLinkAtTheFileNameIsReplacedNotFollowed() {
        QTemporaryDir root;
        const QString folder = PrintFolder::ensure(root.path());
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("victim.txt"));
        QFile victim(target);
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.write("keep me");
        victim.close();
        QVERIFY(QFile::link(target, folder + QStringLiteral("/Kp_Rama.pdf")));

        const QString path = PrintFolder::writeFile(folder, QStringLiteral("Kp_Rama.pdf"), "%PDF-1.4 new");
        QCOMPARE(path, folder + QStringLiteral("/Kp_Rama.pdf"));
        // Reading through a link would return the new bytes too, so the link's absence and the
        // victim's old content are checked separately.
        QVERIFY(!QFileInfo(path).isSymLink());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("%PDF-1.4 new"));
        QVERIFY(victim.open(QIODevice::ReadOnly));
        QCOMPARE(victim.readAll(), QByteArray("keep me"));
    }

    void thumbnailsAreLookedUpOncePerKind() {
        // The counter is shared by the whole process, so only its growth is compared.
        const int before = PrintThumbnailCache::assetLookups();
        QVERIFY(!PrintThumbnailCache::thumbnail(QStringLiteral("NoSuchKind")));
        QVERIFY(!PrintThumbnailCache::thumbnail(QStringLiteral("NoSuchKind")));
        const std::optional<QImage> booklet = PrintThumbnailCache::thumbnail(QStringLiteral("Booklet"));
        QVERIFY(booklet);
        QCOMPARE(booklet->size(), QSize(228, 162));
        QVERIFY(PrintThumbnailCache::thumbnail(QStringLiteral("Booklet")));
        // Four calls for two kinds add two lookups: a kind without an asset is remembered as well.
        QCOMPARE(PrintThumbnailCache::assetLookups(), before + 2);
    }
};

} // namespace

NV_TEST_CLASS(PrintFolderTest)
#include "PrintFolderTest.moc"
