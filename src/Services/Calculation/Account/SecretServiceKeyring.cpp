/*
 * Wraps QtKeychain's signal-driven jobs as coroutines: each method builds a job in its own frame,
 * run() starts it and waits for its end, and the method then turns the job's error code into the
 * interface's answer.
 */
#include "Services/Calculation/Account/SecretServiceKeyring.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

namespace nv {

namespace {

QCoro::Task<void> run(QKeychain::Job& job) {
    // The job is a local of the awaiting coroutine, which still reads its error and text
    // afterwards, so it must not delete itself.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

} // namespace

SecretServiceKeyring::SecretServiceKeyring(QString service)
    : m_service(std::move(service)) {}

QCoro::Task<SecretKeyring::ReadResult> SecretServiceKeyring::readAsync(QString key) {
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    co_await run(job);
    if (job.error() == QKeychain::NoError)
        co_return ReadResult{true, job.textData()};
    if (job.error() == QKeychain::EntryNotFound)
        co_return ReadResult{true, std::nullopt};
    co_return ReadResult{};
}

QCoro::Task<bool> SecretServiceKeyring::writeAsync(QString key, QString secret) {
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(secret);
    co_await run(job);
    co_return job.error() == QKeychain::NoError;
}

QCoro::Task<bool> SecretServiceKeyring::removeAsync(QString key) {
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    co_await run(job);
    // A missing entry counts as removed; otherwise AccountTokenStore::saveAsync would take a new
    // device id whenever there was nothing to forget.
    co_return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}

} // namespace nv
