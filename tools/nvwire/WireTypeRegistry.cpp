#include "WireTypeRegistry.h"

#include <algorithm>

namespace nv::nvwire {

namespace {
std::vector<WireType>& registry() {
    static std::vector<WireType> types;
    return types;
}
} // namespace

void WireTypeRegistry::add(WireType type) {
    registry().push_back(std::move(type));
}

const WireType* WireTypeRegistry::find(const QString& name) {
    const auto& types = registry();
    const auto it =
        std::find_if(types.begin(), types.end(), [&](const WireType& t) { return t.name == name; });
    return it == types.end() ? nullptr : &*it;
}

const std::vector<WireType>& WireTypeRegistry::all() {
    return registry();
}

} // namespace nv::nvwire
