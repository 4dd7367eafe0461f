#pragma once

// Small wire records of this test program, so the gateway's typed pipeline can be exercised through
// the wire codec before the calculation records exist.

#include "Core/Serialization/CalcWire.h"

#include <QString>

namespace nv {

struct TestRequest {
    QString name;
};
inline void describeJson(JsonTable<TestRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Name", &TestRequest::name);
}

struct TestChart {
    QString name;
    double ascendant = 0;
};
inline void describeJson(JsonTable<TestChart>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Name", &TestChart::name);
    t.member("Ascendant", &TestChart::ascendant);
}

} // namespace nv
