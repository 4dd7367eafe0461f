#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/CoreJsonContext.h"
#include "Core/Serialization/NvJsonContext.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace nv::nvwire {

/// The codec contexts nvwire can run a type through.
enum class Context { Wire, Nv, Core };

/// One type nvwire knows: its codec and how to make and drop a default value, so that one function
/// (roundTrip) serves every type and a type list compiles only the codec entries of its types.
struct WireType {
    QString name;
    const json::Codec* codec = nullptr;
    unsigned contexts = 0; // json::ContextBit
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;

    bool in(Context context) const;
    /// A read of the text in the context, followed by the canonical write of the value read. Throws
    /// JsonError.
    QByteArray roundTrip(Context context, QByteArrayView in) const;
};

class WireTypeRegistry {
public:
    static void add(WireType type);
    static const WireType* find(const QString& name);
    static const std::vector<WireType>& all();
};

template <class T> [[gnu::noinline]] void* createValue() {
    return new T{};
}

template <class T> struct WireTypeRegistration {
    explicit WireTypeRegistration(const char* name) {
        WireTypeRegistry::add(WireType{QString::fromLatin1(name), &json::codecOf<T>, json::contextsOf<T>,
                                       &createValue<T>, [](void* value) { delete static_cast<T*>(value); }});
    }
};

} // namespace nv::nvwire

#define NVWIRE_CONCAT_INNER(a, b) a##b
#define NVWIRE_CONCAT(a, b) NVWIRE_CONCAT_INNER(a, b)
/// Registers a type with nvwire under a name: NVWIRE_TYPE("ChartDto", nv::ChartDto)
#define NVWIRE_TYPE(Name, ...)                                                                               \
    static const nv::nvwire::WireTypeRegistration<__VA_ARGS__> NVWIRE_CONCAT(nvwireType, __LINE__){Name};
