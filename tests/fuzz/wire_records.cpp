// The wire reader on every other record type nvwire knows. The input holds one record per line, its
// type name, a blank and its wire text (the form of tests/data/chart/wire-records-full.txt); each is
// read or refused with a JsonError, and what is read writes back to a text that reads the same.

#include "FuzzSupport.h"
#include "WireTypeRegistry.h"

#include "Core/Serialization/JsonError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using nv::nvwire::Context;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& line : input.split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        if (blank <= 0 || line.startsWith('#'))
            continue;
        const auto* type = nv::nvwire::WireTypeRegistry::find(QString::fromLatin1(line.left(blank)));
        if (!type || !type->in(Context::Wire))
            continue;
        const auto roundTrip = [type](QByteArrayView text) { return type->roundTrip(Context::Wire, text); };
        QByteArray written;
        try {
            written = roundTrip(line.mid(blank + 1));
        } catch (const nv::JsonError&) {
            continue;
        }
        nv::fuzz::requireSame(written, roundTrip(written), qPrintable(type->name + " does not read back"));
    }
    return 0;
}
