#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace nv {

/// A store for secrets outside our files (the desktop's keyring). Each call says whether the keyring
/// answered at all, so the caller can fall back to its own protected file when none is running.
class SecretKeyring {
public:
    struct ReadResult {
        bool answered = false;
        std::optional<QString> secret; // none when the keyring holds no entry under the key
    };

    virtual ~SecretKeyring() = default;
    virtual QCoro::Task<ReadResult> readAsync(QString key) = 0;
    /// False when the keyring did not take the secret.
    virtual QCoro::Task<bool> writeAsync(QString key, QString secret) = 0;
    /// True when the entry is gone afterwards (also when there was none).
    virtual QCoro::Task<bool> removeAsync(QString key) = 0;
};

} // namespace nv
