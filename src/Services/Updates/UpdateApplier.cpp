/*
 * Carries a staged update over the program's exit. The running program connects a handler to its
 * own shutdown that launches the same executable again with the hook argument, the path of the
 * staging file and its process id. That second process recognises the arguments at start-up, waits
 * for the first to end, then reads the staging file, verifies the package it names and unpacks it
 * into its own program folder. Failures inside apply travel as UpdateError and leave it as text,
 * which the hook prints to standard error before it ends with exit code 1.
 */
#include "Services/Updates/UpdateApplier.h"

#include "Services/Shell/BuildMetadata.h"
#include "Services/Updates/AppUpdates.h"
#include "Services/Updates/PackageVerifier.h"
#include "Services/Updates/UpdateError.h"
#include "Services/Updates/UpdateManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace nv {

void UpdateApplier::applyAfterExit(const QString& stagingFolder) {
    auto* application = QCoreApplication::instance();
    if (!application)
        return;
    const QString staged = QDir(stagingFolder).filePath(UpdateManager::stagedFileName);
    // The single-shot connection keeps a repeated aboutToQuit from launching a second copy. The
    // process is detached because it has to outlive this one, and the process id passed along is
    // what it waits on.
    QObject::connect(
        application, &QCoreApplication::aboutToQuit, application,
        [staged] {
            QProcess::startDetached(
                QCoreApplication::applicationFilePath(),
                {hookArgument, staged, QString::number(QCoreApplication::applicationPid())});
        },
        Qt::SingleShotConnection);
}

namespace {

namespace fs = std::filesystem;

// Unpacks beside the program first and moves the entries in only when the whole archive came out, so a
// full disk or a damaged archive leaves the installed copy as it was.
void unpackInto(const QByteArray& package, const QString& installFolder) {
    // The temporary folder sits inside the install folder so that the renames below stay on one
    // file system; a rename cannot cross to another. Its destructor deletes it with whatever is
    // left in it, on success and on every throw.
    QTemporaryDir unpacked(QDir(installFolder).filePath(QStringLiteral(".nv-update-XXXXXX")));
    if (!unpacked.isValid())
        throw UpdateError(QStringLiteral("No room to unpack the update in %1 (%2).")
                              .arg(installFolder, unpacked.errorString()));
    QProcess tar;
    tar.start(QStringLiteral("tar"),
              {QStringLiteral("-xzf"), QStringLiteral("-"), QStringLiteral("-C"), unpacked.path()});
    if (!tar.waitForStarted())
        throw UpdateError(QStringLiteral("Unpacking the update failed: %1.").arg(tar.errorString()));
    // The archive goes to tar through standard input, so the bytes unpacked are the ones held in
    // memory. Closing the write channel gives tar its end of input; without it tar would go on
    // waiting for more, and so would the wait below, which has no time limit.
    tar.write(package);
    tar.closeWriteChannel();
    tar.waitForFinished(-1);
    if (tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0)
        throw UpdateError(QStringLiteral("Unpacking the update into %1 failed (%2).")
                              .arg(installFolder)
                              .arg(tar.exitCode()));

    const fs::path from = unpacked.path().toStdString();
    const fs::path to = installFolder.toStdString();
    // The paths are collected before anything moves, because renaming entries out of a folder
    // while iterating over it would disturb the iteration. A folder is listed before its contents,
    // so its target exists by the time its files are renamed.
    std::vector<fs::path> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(from, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        entries.push_back(it->path());
    // The error code is shared with the listing above: if that stopped early, the first pass
    // breaks before any entry is moved. A failed move likewise ends the loop, and the check after
    // it reports either case.
    for (const fs::path& entry : entries) {
        if (error)
            break;
        // An entry bin/tool under the temporary folder becomes bin/tool under the install folder.
        const fs::path target = to / entry.lexically_relative(from);
        // symlink_status does not follow links, so a link to a folder is moved as a link and not
        // recreated as a real folder.
        if (fs::is_directory(fs::symlink_status(entry)))
            fs::create_directories(target, error);
        else
            fs::rename(entry, target, error); // replaces a file in one step
    }
    if (error)
        throw UpdateError(QStringLiteral("Moving the update into %1 failed: %2.")
                              .arg(installFolder, QString::fromStdString(error.message())));
}

} // namespace

std::optional<int> UpdateApplier::runStartupHook(int argc, char* argv[]) {
    // Four arguments are the program path, the hook argument, the staging file and the process id,
    // as applyAfterExit passes them. Anything else is an ordinary start and returns before an
    // application object is created, which leaves main free to create its own.
    if (argc != 4 || std::strcmp(argv[1], hookArgument.toLatin1().constData()) != 0)
        return std::nullopt;
    QCoreApplication application(argc, argv);
    const QString staged = QString::fromLocal8Bit(argv[2]);
    // Signal 0 delivers nothing and only tests whether the process exists. Text that is not a
    // number converts to 0, which kill would take as the caller's own process group, hence the
    // test for a positive id. The wait is at most 600 rounds of 100 ms, about a minute.
    const pid_t parent = static_cast<pid_t>(QByteArray(argv[3]).toLongLong());
    // The program's files are replaced only once it has gone.
    for (int waited = 0; parent > 0 && ::kill(parent, 0) == 0 && waited < 600; ++waited)
        QThread::msleep(100);
    if (parent > 0 && ::kill(parent, 0) == 0) {
        std::fprintf(stderr, "%s\n",
                     (AppUpdates::linePrefix +
                      QStringLiteral("The program is still running; the update stays staged."))
                         .toLocal8Bit()
                         .constData());
        return 1;
    }
    const auto key = BuildMetadata::program().value(QStringLiteral("NvUpdateKey")).value_or(QString());
    // The folder of the program that runs the hook, never one named in the (per-user) staging file.
    if (const auto error = apply(staged, key.toLatin1(), QCoreApplication::applicationDirPath())) {
        std::fprintf(stderr, "%s\n", (AppUpdates::linePrefix + *error).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

std::optional<QString> UpdateApplier::apply(const QString& stagedFile, const QByteArray& publicKeyBase64,
                                            const QString& installFolder) {
    try {
        QFile file(stagedFile);
        if (!file.open(QIODevice::ReadOnly))
            throw UpdateError(QStringLiteral("No staged update at %1.").arg(stagedFile));
        // Content that is not a JSON object gives an empty object and so an empty package path,
        // which then fails to open and is reported as an unreadable package.
        const QJsonObject staged = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        const QString packagePath = staged.value(QLatin1String("package")).toString();
        if (!QFileInfo::exists(QDir(installFolder).filePath(UpdateManager::installedMarker)))
            throw UpdateError(
                QStringLiteral("%1 is not an installed copy of the program.").arg(installFolder));
        QFile packageFile(packagePath);
        if (!packageFile.open(QIODevice::ReadOnly))
            throw UpdateError(QStringLiteral("The staged package %1 cannot be read.").arg(packagePath));
        // Checked again: the staging folder could have been changed since the package was verified. The
        // bytes checked are the bytes unpacked; the file is never read a second time.
        const QByteArray package = packageFile.readAll();
        packageFile.close();
        PackageVerifier::verify(
            package, QByteArray::fromHex(staged.value(QLatin1String("sha256")).toString().toLatin1()),
            QByteArray::fromBase64(staged.value(QLatin1String("signature")).toString().toLatin1()),
            PackageVerifier::decodePublicKey(publicKeyBase64));
        unpackInto(package, installFolder);
        // Reached only when verification and unpacking have both succeeded; after a failure the
        // package and its description stay staged.
        QFile::remove(packagePath);
        QFile::remove(stagedFile);
        return std::nullopt;
    } catch (const UpdateError& e) {
        return e.message();
    }
}

} // namespace nv
