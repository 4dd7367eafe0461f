/*
 * Keeps one immutable list of handlers per message type and walks it for a send. addEntry replaces
 * a type's list with an edited copy under the mutex; dispatch takes a shared pointer to the
 * current list under the mutex and lets go of the lock before it calls handlers, so a handler can
 * send or subscribe without deadlock.
 */
#include "Services/Messaging/Messenger.h"

#include <algorithm>

namespace nv {

Messenger& Messenger::instance()
{
    static Messenger messenger;
    return messenger;
}

void Messenger::reset()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

void Messenger::addEntry(std::type_index type, QObject* recipient, Invoker invoke)
{
    if (!recipient)
        return;
    std::lock_guard lock(m_mutex);
    auto& slot = m_entries[type];
    auto next = slot ? std::make_shared<EntryList>(*slot) : std::make_shared<EntryList>();
    // Entries of destroyed recipients are dropped here too, so they do not pile up for a type that
    // is subscribed to but not sent.
    std::erase_if(*next, [](const Entry& e) { return e.recipient.isNull(); });
    auto same = std::find_if(next->begin(), next->end(),
                             [recipient](const Entry& e) { return e.recipient.data() == recipient; });
    if (same != next->end())
        same->invoke = std::move(invoke);
    else
        next->push_back(Entry{recipient, std::move(invoke)});
    slot = std::move(next);
}

void Messenger::dispatch(std::type_index type, const void* message)
{
    std::shared_ptr<const EntryList> snapshot;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_entries.find(type);
        if (it == m_entries.end())
            return;
        snapshot = it->second;
    }
    bool sawDead = false;
    for (const Entry& entry : *snapshot) {
        // QPointer turns null the moment its object is destroyed, even by an earlier handler of
        // this same send.
        QObject* recipient = entry.recipient.data();
        if (!recipient) {
            sawDead = true;
            continue;
        }
        entry.invoke(recipient, message);
    }
    // The purge edits the list as it stands now, not the snapshot: a handler may have subscribed
    // meanwhile, and writing the snapshot back would lose that entry.
    if (sawDead) {
        std::lock_guard lock(m_mutex);
        auto it = m_entries.find(type);
        if (it != m_entries.end()) {
            auto next = std::make_shared<EntryList>(*it->second);
            std::erase_if(*next, [](const Entry& e) { return e.recipient.isNull(); });
            it->second = std::move(next);
        }
    }
}

int Messenger::liveCount(std::type_index type)
{
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        return 0;
    return int(std::count_if(it->second->begin(), it->second->end(),
                             [](const Entry& e) { return !e.recipient.isNull(); }));
}

} // namespace nv
