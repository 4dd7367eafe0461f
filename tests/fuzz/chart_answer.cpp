// The wire reader on the chart answer, the largest record the server sends: any text is read or
// refused with a JsonError, and what is read writes back to a text that reads to the same value.

#include "FuzzSupport.h"

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/JsonError.h"
#include "Models/Chart/TathKalaCalculationResult.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using nv::CalcWire;
    using nv::TathKalaCalculationResult;
    const QByteArrayView text(data, qsizetype(size));
    QByteArray written;
    try {
        written = CalcWire::encode(CalcWire::decode<TathKalaCalculationResult>(text));
    } catch (const nv::JsonError&) {
        return 0;
    }
    nv::fuzz::requireSame(written, CalcWire::encode(CalcWire::decode<TathKalaCalculationResult>(written)),
                          "the chart answer does not read back as it was written");
    return 0;
}
