#pragma once

// The stand-in server that the ctest fixture "devserver" starts: its address and key are files in
// NV_DEVSERVER_DIR.

#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"

#include <QByteArray>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

namespace nv::test {

inline QByteArray devServerFile(const char* name) {
    QFile file(QDir(qEnvironmentVariable("NV_DEVSERVER_DIR")).filePath(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

/// Points NV_API_URL and NV_API_KEY at the running fixture; false when it is not running.
[[nodiscard]] inline bool pointAtDevServer() {
    const QByteArray url = devServerFile("url");
    const QByteArray key = devServerFile("key");
    if (url.isEmpty() || key.isEmpty())
        return false;
    qputenv("NV_API_URL", url);
    qputenv("NV_API_KEY", key);
    return true;
}

/// The calculation gateway the program builds, for the fixture pointAtDevServer has set.
inline std::shared_ptr<RemoteCalcService> devServerGateway() {
    const CalcEdition::Clients clients = CalcEdition::build(
        BuildMetadata::program(), [] { return std::make_shared<QtHttpTransport>(); },
        AccountTokenStore::makeDefault());
    return std::make_shared<RemoteCalcService>(clients.calculationHttp);
}

/// Asks the running fixture's test controls ("hits", "inject", "clear", "reset-hits"; they need no key)
/// and gives the answer's body.
inline QByteArray devServerControl(QNetworkAccessManager& network, const QByteArray& method, const QString& what,
                                   const QUrlQuery& query = {}) {
    QUrl url(QString::fromUtf8(devServerFile("url")));
    url = url.resolved(QUrl(QStringLiteral("/_control/") + what));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain"));
    QNetworkReply* reply = method == "POST" ? network.post(request, QByteArray()) : network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

/// How many requests the running fixture has answered on `path` since its last "reset-hits".
inline long long devServerHits(QNetworkAccessManager& network, const QString& path) {
    return devServerControl(network, "GET", QStringLiteral("hits"), QUrlQuery{{QStringLiteral("path"), path}})
        .trimmed()
        .toLongLong();
}

} // namespace nv::test
