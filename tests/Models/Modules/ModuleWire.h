#pragma once

// Helpers shared by the module record tests: golden fixtures, reads that must fail, wire text.

#include "Core/Serialization/CalcWire.h"

#include <QFile>
#include <QTest>

namespace modtest {

inline QByteArray fixture(const QString& name) {
    QFile file(nv::test::dataPath(QStringLiteral("modules/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll().trimmed();
}

/// Reads `text` as T and writes it again.
template <class T> QByteArray roundTrip(const QByteArray& text) {
    return nv::CalcWire::encode(nv::CalcWire::decode<T>(text));
}

template <class T> QString wire(const T& value) {
    return QString::fromUtf8(nv::CalcWire::encode(value));
}

/// The message a read of `text` as T fails with; none when it reads.
template <class T> std::optional<QString> readError(const QByteArray& text) {
    try {
        nv::CalcWire::decode<T>(text);
    } catch (const nv::JsonError& e) {
        return e.message();
    }
    return std::nullopt;
}

} // namespace modtest
