/*
 * Turns recorded calls back into typed requests and hand-made results into the bytes of an answer,
 * both through CalcWire, so tests work with values instead of JSON. The builders fill in complete
 * results with a few parameters to vary. The answering helpers encode a result, open the call's
 * gate and let the events run, so a test can check the view model on the next line.
 */
#pragma once

// The Vastu and Sound yoni modules against the fake gateway: their calls, hand-made answers and the
// status lines they send.

#include "FakeGateway.h"
#include "NvTest.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Models/Sound/SoundYoniItemDto.h"
#include "Models/Vastu/EkadasaVargaResult.h"
#include "Services/Calculation/Api/SoundYoniWireRequest.h"
#include "Services/Calculation/Api/VastuRequest.h"
#include "Services/Messaging/Messenger.h"

namespace nv::test {

using WireCall = FakeCalcService::WireCall;

// Used to select a module's calls from the recorded ones.
inline const char* const vastuPath = "/api/v1/vastu";
inline const char* const soundPath = "/api/v1/sound-yoni";

// Subscribes on construction, so statuses sent earlier are not in the list.
struct StatusListener : QObject {
    QStringList statuses;
    StatusListener() {
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            this, [this](const UpdateStatusBarMessage& m) { statuses << m.value; });
    }
};

inline VastuRequest vastuRequestOf(const WireCall& call) {
    return CalcWire::decode<VastuRequest>(call.body);
}

// A request without a text reads as empty, the same as one whose text was cleared.
inline QString soundTextOf(const WireCall& call) {
    return CalcWire::decode<SoundYoniWireRequest>(call.body).text.value_or(QString());
}

// The parameters are the values a test may want to recognise later; the guidance is derived from
// the yoni name.
inline EkadasaVargaResult reading(double area, int ceiling, int count, const QString& yoni = QStringLiteral("Gaja")) {
    EkadasaVargaResult result;
    result.areaInSquareVaduRiyan = area;
    result.ceilingVaduRiyan = ceiling;
    result.auspiciousCount = count;
    result.yoniVargaName = yoni;
    result.yoniVargaGuidance = QStringLiteral("Guidance for ") + yoni;
    QList<std::optional<EkadasaVargaItemDto>> items;
    // Eleven items numbered from 1, with texts that follow the number: item 4 is Factor 4, shows
    // 12 and has Verdict 4. A mixed-up order is thus visible.
    for (int i = 1; i <= 11; ++i) {
        EkadasaVargaItemDto item;
        item.index = i;
        item.factorName = QStringLiteral("Factor %1").arg(i);
        item.displayValue = QString::number(i * 3);
        item.resultText = QStringLiteral("Verdict %1").arg(i);
        items << item;
    }
    result.items = items;
    return result;
}

// The word doubles as the decomposed letters, and the weight is the same for all items, so items
// differ by word and yoni only.
inline SoundYoniItemDto soundItem(const QString& word, const QString& yoni = QStringLiteral("Lion")) {
    SoundYoniItemDto item;
    item.word = word;
    item.decomposedLetters = word;
    item.totalWeight = 12;
    item.yoniName = yoni;
    item.yoniSymbol = QStringLiteral("*");
    return item;
}

inline void answer(const WireCall& call, const QByteArray& body) {
    call.gate->open(body);
    // Opening the gate alone is not enough: the reply reaches the view model through events, which
    // have to run before a test reads the result.
    settleEvents();
}

inline void answerVastu(const WireCall& call, const EkadasaVargaResult& result) {
    answer(call, CalcWire::encode(result));
}

inline void answerSound(const WireCall& call, const QList<SoundYoniItemDto>& items) {
    answer(call, CalcWire::encode(items));
}

} // namespace nv::test
