#pragma once

#include <QString>

#include <stdexcept>

namespace nv {

/// A step of the update check failed; the message is what the standard-error line says.
class UpdateError : public std::runtime_error {
public:
    explicit UpdateError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

} // namespace nv
