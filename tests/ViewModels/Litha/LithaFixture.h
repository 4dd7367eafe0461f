/*
 * Lets tests of the Litha module read what it asked for, answer with chosen rows and see which
 * messages follow. A posted request lands in the fake's call list; the decoding helpers turn its
 * body back into typed options, and answerRows opens its gate with encoded rows. Cancelling the
 * token instead makes the same gate fail, so a waiting caller sees the call end as cancelled.
 */
#pragma once

// The Litha module against a fake gateway that, like the real one, ends a call when its token is
// cancelled; a fixed clock; hand-made rows; the messages the module sends.

#include "FakeGateway.h"
#include "NvTest.h"
#include "SettingsFolder.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Messages/NavigateToModuleMessage.h"
#include "Models/Messages/OpenChartInHoroscopeMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Api/MuhurthaWireRequest.h"
#include "Services/Messaging/Messenger.h"

#include <vector>

namespace nv::test {

inline const char* const muhurthaPath = "/api/v1/litha/muhurtha";
inline const char* const almanacPath = "/api/v1/litha/almanac";

class CancellableFakeCalcService : public FakeCalcService {
public:
    QCoro::Task<std::optional<QByteArray>> postWireAsync(QString path, QByteArray body,
                                                         CancellationToken token) override {
        // The token is copied here, not moved, because it is needed again below.
        auto task = FakeCalcService::postWireAsync(std::move(path), std::move(body), token);
        // The base class has just recorded this call, so the last entry is ours. Taking the gate
        // later could pick up another call.
        auto gate = wireCalls.last().gate;
        // The callback holds its own copy of the gate pointer and does not refer to the list
        // entry, which may move as calls are added. A call that was already answered is left
        // alone.
        m_registrations.push_back(token.onCancel([gate] {
            if (!gate->isOpen())
                gate->fail(OperationCanceledError());
        }));
        return task;
    }

private:
    // One entry is added for each posted call and kept for as long as the fake lives.
    std::vector<CancellationRegistration> m_registrations;
};

/// 10 March 2026, 14:25 on the machine's clock.
inline QDateTime fixedNow() {
    return QDateTime(QDate(2026, 3, 10), QTime(14, 25));
}

// For calls to muhurthaPath. The options are dereferenced directly, so the body must contain them.
inline MuhurthaSearchOptions muhurthaOptionsOf(const FakeCalcService::WireCall& call) {
    return *CalcWire::decode<MuhurthaWireRequest>(call.body).options;
}

inline LithaAlmanacRequest almanacRequestOf(const FakeCalcService::WireCall& call) {
    return CalcWire::decode<LithaAlmanacRequest>(call.body);
}

inline MuhurthaResultRowDto muhurthaRow(const DateTime& start, const DateTime& end,
                                        const QString& nakshatra) {
    // The date and time texts follow the arguments, so a start at 14:25 on 10 March 2026 gives
    // "2026-03-10" and "14:25". Duration, weekday and status are fixed texts and do not change
    // with them.
    MuhurthaResultRowDto row;
    row.startLocal = start;
    row.endLocal = end;
    row.startDateText = start.date().toString(Qt::ISODate);
    row.startTimeText = start.time().toString(QStringLiteral("HH:mm"));
    row.endDateText = end.date().toString(Qt::ISODate);
    row.endTimeText = end.time().toString(QStringLiteral("HH:mm"));
    row.durationText = QStringLiteral("1h 30m");
    row.weekdayText = QStringLiteral("Tuesday");
    row.nakshatraText = nakshatra;
    row.specialStatusText = QStringLiteral("Auspicious (Suba)");
    return row;
}

// Rows differ in their moment and first column; the other columns are the same in each row, so
// tests should tell rows apart by those two.
inline LithaAlmanacRowDto almanacRow(const DateTime& moment, const QString& first) {
    LithaAlmanacRowDto row;
    row.momentLocal = moment;
    row.col1 = first;
    row.col2 = QStringLiteral("06:21 / 18:27");
    row.col3 = QStringLiteral("Ashwini");
    row.col4 = QStringLiteral("Pura 5");
    return row;
}

template <class Row> void answerRows(const FakeCalcService::WireCall& call, const QList<Row>& rows) {
    // The gate must still be unanswered. Events are settled afterwards so that the caller can
    // check the module's state straight away.
    call.gate->open(CalcWire::encode(rows));
    settleEvents();
}

/// What the module told the rest of the program, in order.
struct LithaMessages : QObject {
    // Holds one tag per message across all three types, which the separate lists cannot show: for
    // example, whether "chart" came before "navigate".
    QStringList order;
    QStringList statuses;
    QList<OpenChartInHoroscopeMessage> charts;
    QList<NavigateToModuleMessage> navigations;
    LithaMessages() {
        Messenger& messenger = Messenger::instance();
        messenger.subscribe<UpdateStatusBarMessage>(this, [this](const UpdateStatusBarMessage& m) {
            order << QStringLiteral("status");
            statuses << m.value;
        });
        messenger.subscribe<OpenChartInHoroscopeMessage>(this, [this](const OpenChartInHoroscopeMessage& m) {
            order << QStringLiteral("chart");
            charts << m;
        });
        messenger.subscribe<NavigateToModuleMessage>(this, [this](const NavigateToModuleMessage& m) {
            order << QStringLiteral("navigate");
            navigations << m;
        });
    }
};

} // namespace nv::test
