#pragma once

#include "Core/Serialization/JsonError.h"
#include "Services/Files/FileKeepAside.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <functional>
#include <optional>

namespace nv {

/// Reads a per-user JSON file the way every store must: a missing file or one holding `null` gives
/// none; a file that cannot be opened or decoded is kept aside (with its one warning) and gives none,
/// so the defaults that follow can never overwrite it.
class PerUserFile
{
public:
    using Prepare = std::function<QByteArray(const QByteArray&)>;

    template <class T, class Context>
    static std::optional<T> readJson(const QString& path, const Prepare& prepare = {})
    {
        if (!QFileInfo::exists(path))
            return std::nullopt;
        QByteArray bytes;
        {
            QFile input(path);
            if (!input.open(QIODevice::ReadOnly)) {
                FileKeepAside::keepAside(path, input.errorString());
                return std::nullopt;
            }
            bytes = input.readAll();
        }
        try {
            return Context::template decode<std::optional<T>>(prepare ? prepare(bytes) : bytes);
        } catch (const JsonError& error) {
            FileKeepAside::keepAside(path, QString::fromUtf8(error.what()));
            return std::nullopt;
        }
    }
};

} // namespace nv
