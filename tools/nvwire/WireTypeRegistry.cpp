/*
 * Keeps the list of types nvwire knows and runs a text through the codec of one of them. The
 * static objects made by NVWIRE_TYPE fill the list before main starts; main then finds a type by
 * name, asks in() about the context and calls roundTrip.
 */
#include "WireTypeRegistry.h"

#include <algorithm>
#include <memory>

namespace nv::nvwire {

namespace {
// A static inside the function is made on first use, so registrations from other source files work
// in whatever order they are initialised.
std::vector<WireType>& registry() {
    static std::vector<WireType> types;
    return types;
}
} // namespace

bool WireType::in(Context context) const {
    // Indexed by Context, so the order must stay Wire, Nv, Core as in the enum.
    static constexpr json::ContextBit bits[] = {json::WireBit, json::NvFilesBit, json::CoreFilesBit};
    return (contexts & bits[int(context)]) != 0;
}

QByteArray WireType::roundTrip(Context context, QByteArrayView in) const {
    const json::Options& options = context == Context::Wire ? CalcWireJsonContext::options()
                                   : context == Context::Nv ? NvJsonContext::options()
                                                            : CoreJsonContext::options();
    // The value is held as void with its own destroy function, so it is freed even when decodeText
    // throws.
    const std::unique_ptr<void, void (*)(void*)> value(create(), destroy);
    json::detail::decodeText(*codec, value.get(), in, options, -1);
    return json::detail::encodeText(*codec, value.get(), options);
}

void WireTypeRegistry::add(WireType type) {
    registry().push_back(std::move(type));
}

const WireType* WireTypeRegistry::find(const QString& name) {
    const auto& types = registry();
    // With a name registered twice, the first entry wins.
    const auto it =
        std::find_if(types.begin(), types.end(), [&](const WireType& t) { return t.name == name; });
    // The pointer leads into the vector, so a later add may make it invalid.
    return it == types.end() ? nullptr : &*it;
}

const std::vector<WireType>& WireTypeRegistry::all() {
    return registry();
}

} // namespace nv::nvwire
