#pragma once

// How the settings tree stays complete whatever a settings file holds: a section (or a colour-and-font
// part) given as JSON null reads as that section's defaults, and a present section starts from its
// defaults rather than from anything read before; one of the two lists given as null keeps the
// default list its section was built with. Copies of the tree and every reader can then rely on all
// parts being there.

#include "Core/Serialization/CalcWireJsonContext.h"
#include "Core/Serialization/CoreJsonContext.h"

namespace nv::json {

template <class T> struct SettingsSectionCodec {
    static constexpr unsigned contexts = declaredContexts<JsonTable<T>>();
    static void write(const T& v, JsonWriter& w, const Options& o) {
        detail::writeRecord(recordTable<T>(), &v, w, o);
    }
    static void read(JsonReader& r, T& out, const Options& o) {
        out = T{};
        if (r.readNull())
            return;
        detail::readRecord(recordTable<T>(), &out, r, o);
    }
};

template <class L> struct SettingsListCodec : ListCodec<L, typename L::value_type> {
    static void read(JsonReader& r, L& out, const Options& o) {
        if (r.readNull())
            return;
        ListCodec<L, typename L::value_type>::read(r, out, o);
    }
};

} // namespace nv::json

/// Declares, right after a section's describeJson, that it is read by SettingsSectionCodec.
#define NV_SETTINGS_SECTION_CODEC(Type)                                                                      \
    template <> struct nv::json::CodecFor<nv::Type> : nv::json::SettingsSectionCodec<nv::Type> {};
