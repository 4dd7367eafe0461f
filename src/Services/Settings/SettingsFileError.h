#pragma once

#include <QString>

#include <stdexcept>

namespace nv {

/// A settings file that holds no settings or cannot be read; the message is meant for the user.
class SettingsFileError : public std::runtime_error {
public:
    explicit SettingsFileError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace nv
