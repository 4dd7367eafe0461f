#pragma once

#include "Services/Calculation/Account/SecretKeyring.h"

namespace nv {

/// The desktop's Secret Service keyring (through QtKeychain), under the service name "Nerivale".
/// Never falls back to a plain-text store of its own: without a keyring every call reports that none
/// answered.
class SecretServiceKeyring final : public SecretKeyring {
public:
    explicit SecretServiceKeyring(QString service = QStringLiteral("Nerivale"));

    QCoro::Task<ReadResult> readAsync(QString key) override;
    QCoro::Task<bool> writeAsync(QString key, QString secret) override;
    QCoro::Task<bool> removeAsync(QString key) override;

private:
    QString m_service;
};

} // namespace nv
