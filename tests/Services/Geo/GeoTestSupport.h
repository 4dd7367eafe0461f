#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>

namespace nv::test {

/// SHA-256 of a file, empty when it cannot be read.
inline QByteArray fileSha256(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result().toHex();
}

/// Runs SQL statements on a writable connection to `path` (created when missing); false on the first failure.
inline bool runSql(const QString& path, const QStringList& statements) {
    const QString name = QStringLiteral("nv-test-writer");
    bool ok = true;
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const auto& sql : statements) {
            if (!ok)
                break;
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                qWarning() << sql << q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// ctest sets NV_SOURCE_DIR and NV_BINARY_DIR; run by hand, the test expects the source root as its folder.
inline QString shippedDatabasePath() {
    return QDir(qEnvironmentVariable("NV_SOURCE_DIR", QStringLiteral(".")))
        .filePath(QStringLiteral("assets/Data/geonames.db"));
}

/// The copy beside the program in the build tree.
inline QString buildTreeDatabasePath() {
    return QDir(qEnvironmentVariable("NV_BINARY_DIR", QStringLiteral("build")))
        .filePath(QStringLiteral("bin/Assets/Data/geonames.db"));
}

} // namespace nv::test
