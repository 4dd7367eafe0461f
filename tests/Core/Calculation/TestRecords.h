#pragma once

// Small wire records of this test program, with a codec, so the gateway's typed pipeline can be
// exercised before the calculation records exist.

#include "Core/Calculation/Api/WireCodec.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <stdexcept>

struct TestRequest {
    QString name;
};

struct TestChart {
    QString name;
    double ascendant = 0;
};

template <> struct nv::WireCodec<TestRequest> {
    static QByteArray write(const TestRequest& r) {
        return QJsonDocument(QJsonObject{{QStringLiteral("name"), r.name}}).toJson(QJsonDocument::Compact);
    }
};

template <> struct nv::WireCodec<TestChart> {
    static TestChart read(const QByteArray& body) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
        if (!doc.isObject())
            throw std::runtime_error("not a chart: " + error.errorString().toStdString());
        const QJsonObject o = doc.object();
        return {o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("ascendant")).toDouble()};
    }
};
