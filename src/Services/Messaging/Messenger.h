#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace nv {

/// The one process-wide channel through which view models and views exchange message records.
///
/// Recipients are held weakly: a destroyed recipient is skipped and purged, never called. Delivery is
/// synchronous, on the sender's thread, by exact message type, in subscription order. A handler may
/// send or subscribe from inside a delivery; a recipient subscribed during a send first hears the next one.
class Messenger
{
public:
    static Messenger& instance();

    Messenger() = default;
    Messenger(const Messenger&) = delete;
    Messenger& operator=(const Messenger&) = delete;

    /// Registers `recipient` for messages of exactly type T. Registering the same recipient again for
    /// the same type replaces its handler and keeps its place in the delivery order.
    template <class T, class R>
    void subscribe(R* recipient, std::function<void(R*, const T&)> handler)
    {
        static_assert(std::is_base_of_v<QObject, R>, "recipients must be QObjects so they can be held weakly");
        addEntry(std::type_index(typeid(T)), recipient,
                 [handler = std::move(handler)](QObject* r, const void* message) {
                     handler(static_cast<R*>(r), *static_cast<const T*>(message));
                 });
    }

    /// Convenience form for handlers that do not need the recipient passed back.
    template <class T>
    void subscribe(QObject* recipient, std::function<void(const T&)> handler)
    {
        addEntry(std::type_index(typeid(T)), recipient,
                 [handler = std::move(handler)](QObject*, const void* message) {
                     handler(*static_cast<const T*>(message));
                 });
    }

    /// Delivers `message` to every live recipient of type T before returning. A message without
    /// recipients is dropped. A handler's exception reaches the sender.
    template <class T>
    void send(const T& message)
    {
        dispatch(std::type_index(typeid(T)), &message);
    }

    /// Number of live recipients of type T (for tests and diagnostics).
    template <class T>
    int recipientCount()
    {
        return liveCount(std::type_index(typeid(T)));
    }

    /// Drops every registration; tests use it to start from a clean slate.
    void reset();

private:
    using Invoker = std::function<void(QObject*, const void*)>;
    struct Entry
    {
        QPointer<QObject> recipient;
        Invoker invoke;
    };
    using EntryList = std::vector<Entry>;

    void addEntry(std::type_index type, QObject* recipient, Invoker invoke);
    void dispatch(std::type_index type, const void* message);
    int liveCount(std::type_index type);

    std::mutex m_mutex;
    // Copy-on-write lists: a send iterates a snapshot, so handlers may subscribe or send freely.
    std::unordered_map<std::type_index, std::shared_ptr<const EntryList>> m_entries;
};

} // namespace nv
