#include "NvTest.h"

#include "OpenServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

using namespace nv;

namespace {

QByteArray readData(const QString& relative) {
    QFile file(test::dataPath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every member's path and every list's length, in order: two answers of the same shape give the same
// lines whatever their values. Lists count their items and show each item's members under "[]".
void shape(const QJsonValue& value, const QString& path, QStringList& lines) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            lines << path + u'.' + it.key();
            shape(it.value(), path + u'.' + it.key(), lines);
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        lines << path + QStringLiteral("[%1]").arg(array.size());
        QStringList items;
        for (const QJsonValue& item : array)
            shape(item, path + QStringLiteral("[]"), items);
        items.removeDuplicates();
        lines << items;
    }
}

QStringList shapeOf(const QByteArray& json) {
    QStringList lines;
    shape(QJsonDocument::fromJson(json).object(), QString(), lines);
    return lines;
}

} // namespace

/// The chart answer the wire benchmark reads is the stand-in server's answer to its request: same
/// members, same list lengths. When the server's answer grows, the fixture is taken again (see the
/// benchmark's header for how).
class ChartAnswerFixtureTest : public QObject {
    Q_OBJECT

private slots:
    void fixtureHasTheShapeTheServerSends() {
        const QByteArray request = readData(QStringLiteral("chart/chart-request-colombo-1990.json"));
        const QByteArray fixture = readData(QStringLiteral("chart/chart-answer-colombo-1990.json"));
        QVERIFY(!request.isEmpty() && !fixture.isEmpty());
        test::OpenServer open;
        const auto answer = open.client->Post("/api/v1/chart", request.toStdString(), "application/json");
        QVERIFY(answer);
        QCOMPARE(answer->status, 200);
        const QStringList sent = shapeOf(QByteArray::fromStdString(answer->body));
        const QStringList kept = shapeOf(fixture);
        QVERIFY(!sent.isEmpty());
        for (qsizetype i = 0; i < std::min(sent.size(), kept.size()); ++i)
            QCOMPARE(kept.at(i), sent.at(i));
        QCOMPARE(kept.size(), sent.size());
    }
};

NV_TEST_CLASS(ChartAnswerFixtureTest)
#include "ChartAnswerFixtureTest.moc"
