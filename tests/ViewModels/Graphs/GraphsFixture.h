#pragma once

// The transit graph and magic wheel view models against the fake gateway: the requests they post, the
// answers a test writes by hand and the status lines they send.

#include "FakeGateway.h"
#include "NvTest.h"
#include "SettingsFolder.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Models/Transit/MagicWheelRequest.h"
#include "Models/Transit/MagicWheelResult.h"
#include "Models/Transit/TransitGraphRequest.h"
#include "Models/Transit/TransitGraphResult.h"
#include "Services/Calculation/Http/HttpRequestError.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"

namespace nv::test {

using WireCall = FakeCalcService::WireCall;

inline const char* const transitPath = "/api/v1/transit-graph";
inline const char* const wheelPath = "/api/v1/magic-wheel";
inline const char* const positionsPath = "/api/v1/magic-wheel/positions";

struct StatusLines : QObject {
    QStringList lines;
    StatusLines() {
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            this, [this](const UpdateStatusBarMessage& m) { lines << m.value; });
    }
};

/// Each test's gateway and settings: a fresh fake gateway and settings folder in English at the start,
/// every call still waiting ended and English again at the end.
struct GraphsGateway {
    std::shared_ptr<FakeCalcService> service;
    SettingsFolder settings;

    void start() {
        settings.renew();
        service = installFakeGateway();
    }
    void finish() {
        endWaitingCalls(*service);
        LocalizationService::apply(QStringLiteral("en"));
    }
};

inline void answerWith(const WireCall& call, const QByteArray& body) {
    call.gate->open(body);
    settleEvents();
}

inline void failWith500(const WireCall& call) {
    call.gate->fail(HttpRequestError(QStringLiteral("The server failed (500)."), 500));
    settleEvents();
}

/// Longitudes 0, 30.5, 61, ... for the first `count` bodies.
inline QList<double> longitudes(int count, double offset = 0) {
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values << i * 30.5 + offset;
    return values;
}

inline MagicWheelResult wheelAnswer(int tracks, int longitudeCount) {
    MagicWheelResult result;
    QList<std::optional<MagicWheelTrack>> list;
    for (int i = 0; i < tracks; ++i)
        list << MagicWheelTrack{i, QList<MagicWheelSample>{{0, i * 10.0}, {1, i * 10.0 + 30}}};
    result.tracks = list;
    QList<Real> values;
    for (double x : longitudes(longitudeCount))
        values << x;
    result.currentLongitudes = values;
    return result;
}

} // namespace nv::test
