/*
 * Creates thread pools and keeps them in a locked list, whose pools are deleted when the
 * QCoreApplication is torn down.
 */
#include "Core/Async/ApplicationThreadPool.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QThreadPool>

#include <algorithm>

namespace nv {

namespace {

QMutex s_applicationPoolsLock;
QList<QThreadPool*> s_applicationPools;

void endApplicationPools() {
    QList<QThreadPool*> pools;
    {
        // Only the swap happens under the lock; deleting waits for running work, which would
        // deadlock if it asked for a new pool meanwhile.
        const QMutexLocker locked(&s_applicationPoolsLock);
        pools.swap(s_applicationPools);
    }
    // Each waits for its running work, then lets its threads go.
    qDeleteAll(pools);
}

} // namespace

QThreadPool* newApplicationThreadPool(int maxThreadCount, int expiryTimeoutMs) {
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(std::max(maxThreadCount, 1));
    pool->setExpiryTimeout(expiryTimeoutMs);
    // A static initialiser runs once even with concurrent callers, so the routine is added a
    // single time.
    static const bool ended = [] {
        qAddPostRoutine(endApplicationPools);
        return true;
    }();
    Q_UNUSED(ended);
    const QMutexLocker locked(&s_applicationPoolsLock);
    s_applicationPools << pool;
    return pool;
}

} // namespace nv
