#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/CoreJsonContext.h"
#include "Core/Serialization/NvJsonContext.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace nv::nvwire {

/// The codec contexts nvwire can run a type through.
enum class Context { Wire, Nv, Core };

/// One type nvwire knows: for each context that holds it, a read of a text followed by the canonical
/// write of the value read.
struct WireType {
    QString name;
    std::function<QByteArray(QByteArrayView)> roundTrip[3];
};

class WireTypeRegistry {
public:
    static void add(WireType type);
    static const WireType* find(const QString& name);
    static const std::vector<WireType>& all();
};

template <class T> struct WireTypeRegistration {
    explicit WireTypeRegistration(const char* name) {
        WireType type{QString::fromLatin1(name), {}};
        if constexpr (json::InContext<T, CalcWireJsonContext>)
            type.roundTrip[int(Context::Wire)] = [](QByteArrayView in) {
                return CalcWire::encode(CalcWire::decode<T>(in));
            };
        if constexpr (json::InContext<T, NvJsonContext>)
            type.roundTrip[int(Context::Nv)] = [](QByteArrayView in) {
                return NvJsonContext::encode(NvJsonContext::decode<T>(in));
            };
        if constexpr (json::InContext<T, CoreJsonContext>)
            type.roundTrip[int(Context::Core)] = [](QByteArrayView in) {
                return CoreJsonContext::encode(CoreJsonContext::decode<T>(in));
            };
        WireTypeRegistry::add(std::move(type));
    }
};

} // namespace nv::nvwire

#define NVWIRE_CONCAT_INNER(a, b) a##b
#define NVWIRE_CONCAT(a, b) NVWIRE_CONCAT_INNER(a, b)
/// Registers a type with nvwire under a name: NVWIRE_TYPE("ChartDto", nv::ChartDto)
#define NVWIRE_TYPE(Name, ...)                                                                               \
    static const nv::nvwire::WireTypeRegistration<__VA_ARGS__> NVWIRE_CONCAT(nvwireType, __LINE__){Name};
