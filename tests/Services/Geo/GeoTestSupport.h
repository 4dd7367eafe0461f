#pragma once

#include <QCryptographicHash>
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

inline QString shippedDatabasePath() {
    return QStringLiteral(NV_SOURCE_DIR "/assets/Data/geonames.db");
}

} // namespace nv::test
