#pragma once

#include "Services/Calculation/Boundary/DivisionalFetch.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace nv {

/// The fetches of the divisions of charts (or results), one per object and division key. Objects are
/// told apart by identity, and their entries go when the object is released: the table keeps nothing
/// alive. A failed fetch leaves the table so the next request starts a new one.
template <class Owner, class Value> class DivisionalFetchTable {
public:
    using OwnerPtr = std::shared_ptr<const Owner>;

    class Fetch : public DivisionalFetch {
    public:
        std::optional<Value> value;
    };

    /// The process's table for this kind of owner and value.
    static DivisionalFetchTable& shared() {
        static DivisionalFetchTable table;
        return table;
    }

    /// Starts the fetch's work; called once, before `start` returns.
    using Fetcher = std::function<QCoro::Task<Value>()>;
    /// Called after a successful fetch, with the owner when it is still alive.
    using OnLoaded = std::function<void(const OwnerPtr&)>;
    /// Called after a failed fetch, once its entry has been removed.
    using OnFailed = std::function<void(const std::exception_ptr&)>;

    /// The fetch stored for the owner and key, or a new one started with `fetcher`. Two callers that
    /// race for a new key get the same fetch.
    std::shared_ptr<Fetch> start(const OwnerPtr& owner, const QString& key, const Fetcher& fetcher,
                                 OnLoaded onLoaded, OnFailed onFailed) {
        std::shared_ptr<Fetch> fetch;
        {
            std::lock_guard lock(m_lock);
            Entry& entry = entryOf(owner);
            if (auto found = entry.fetches.constFind(key); found != entry.fetches.cend())
                return *found;
            fetch = std::make_shared<Fetch>();
            entry.fetches.insert(key, fetch);
        }
        // Started outside the lock: a fetch that fails at once removes its own entry.
        QCoro::Task<void> running = run(this, fetch, std::weak_ptr<const Owner>(owner), key, fetcher,
                                        std::move(onLoaded), std::move(onFailed));
        Q_UNUSED(running); // runs on; dropping the task does not stop it
        return fetch;
    }

    /// The stored fetch, if any, without starting one.
    std::shared_ptr<Fetch> find(const OwnerPtr& owner, const QString& key) {
        std::lock_guard lock(m_lock);
        prune();
        auto it = m_entries.find(owner.get());
        if (it == m_entries.end())
            return nullptr;
        return it->second.fetches.value(key);
    }

    /// Waits for the fetch and gives its value, or throws its error.
    static QCoro::Task<Value> resultOf(std::shared_ptr<Fetch> fetch) {
        if (!fetch->isDone())
            co_await qCoro(fetch.get(), &DivisionalFetch::finished);
        if (fetch->error())
            std::rethrow_exception(fetch->error());
        // A copy first: g++ 12 moves out of the operand of co_return, which would empty the stored value.
        Value copy = *fetch->value;
        co_return copy;
    }

    /// Owners that still have entries; released owners are dropped first.
    [[nodiscard]] int ownerCount() {
        std::lock_guard lock(m_lock);
        prune();
        return int(m_entries.size());
    }

private:
    struct Entry {
        std::weak_ptr<const Owner> owner;
        QHash<QString, std::shared_ptr<Fetch>> fetches;
    };

    // Called with the lock held.
    Entry& entryOf(const OwnerPtr& owner) {
        prune();
        Entry& entry = m_entries[owner.get()];
        if (entry.owner.expired())
            entry.owner = owner;
        return entry;
    }

    // An address can come back for a new object once the old one is gone, so expired entries are
    // dropped before every look-up.
    void prune() {
        std::erase_if(m_entries, [](const auto& item) { return item.second.owner.expired(); });
    }

    void remove(const std::weak_ptr<const Owner>& owner, const QString& key,
                const std::shared_ptr<Fetch>& fetch) {
        std::lock_guard lock(m_lock);
        const OwnerPtr alive = owner.lock();
        if (!alive)
            return;
        auto it = m_entries.find(alive.get());
        if (it != m_entries.end() && it->second.fetches.value(key) == fetch)
            it->second.fetches.remove(key);
    }

    static QCoro::Task<void> run(DivisionalFetchTable* table, std::shared_ptr<Fetch> fetch,
                                 std::weak_ptr<const Owner> owner, QString key, Fetcher fetcher,
                                 OnLoaded onLoaded, OnFailed onFailed) {
        std::exception_ptr error;
        try {
            QCoro::Task<Value> work = fetcher();
            fetch->value.emplace(co_await std::move(work));
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            table->remove(owner, key, fetch);
            fetch->finish(error);
            if (onFailed)
                onFailed(error);
            co_return;
        }
        fetch->finish(nullptr);
        if (const OwnerPtr alive = owner.lock(); alive && onLoaded)
            onLoaded(alive);
    }

    std::mutex m_lock;
    std::map<const Owner*, Entry> m_entries;
};

} // namespace nv
