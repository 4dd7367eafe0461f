/*
 * Turns typed calculation calls into posts to the server: each method picks a path, packs its
 * arguments into the request body and returns the task that will yield the decoded answer. Apart
 * from textOf, these calls are plain functions, not coroutines; they pass on the task they get
 * from the posting templates. The helpers at the end serve the answer side, by holding a body
 * against the bounds of its path and by wording the error for an answer without a result.
 */
#include "Services/Calculation/Api/ICalcService.h"

#include "Services/Calculation/Api/AnswerBounds.h"
#include "Services/Calculation/Api/KpGocharaWireRequest.h"
#include "Services/Calculation/Api/KpHoraryWireRequest.h"
#include "Services/Calculation/Api/MagicWheelPositionsWireRequest.h"
#include "Services/Calculation/Api/MuhurthaWireRequest.h"
#include "Services/Calculation/Api/SolarReturnWireRequest.h"
#include "Services/Calculation/Api/SoundYoniWireRequest.h"
#include "Services/Calculation/Api/TextWireResult.h"
#include "Services/Calculation/Http/HttpRequestError.h"

namespace nv {

// The envelopes are written before the first suspension (inside postAsync), so none of these needs to
// keep its arguments alive across the exchange.

QCoro::Task<QList<double>> ICalcService::calculateMagicWheelPositionsAsync(double jdUt, Settings settings,
                                                                           CancellationToken token) {
    // AnswerBounds::of compares whole paths, so this literal must stay equal to the one there. If
    // only one of them changed, the answer would lose its limit without any error. The same holds
    // for the solar return, dasa and Sound yoni paths below.
    return postAsync<QList<double>>(QStringLiteral("/api/v1/magic-wheel/positions"),
                                    MagicWheelPositionsWireRequest{jdUt, std::move(settings)},
                                    std::move(token));
}

QCoro::Task<std::optional<KpChartResult>>
ICalcService::calculateKpHoraryAsync(int kpNumber, TathKalaCalculationRequest request, Settings settings,
                                     CancellationToken token) {
    // The nullable form is used because "no chart" is a valid outcome here: the caller gets an
    // empty optional, while the other calls expect a value.
    return postNullableAsync<KpChartResult>(
        QStringLiteral("/api/v1/kp/horary"),
        KpHoraryWireRequest{kpNumber, std::move(request), std::move(settings)}, std::move(token));
}

QCoro::Task<KpChartResult> ICalcService::calculateKpGocharaAsync(TathKalaCalculationRequest transit,
                                                                 TathKalaCalculationRequest natal,
                                                                 Settings settings, CancellationToken token) {
    // The envelope is filled by position, transit first and natal second. Both have the same type,
    // so an exchanged order would compile.
    return postAsync<KpChartResult>(
        QStringLiteral("/api/v1/kp/gochara"),
        KpGocharaWireRequest{std::move(transit), std::move(natal), std::move(settings)}, std::move(token));
}

QCoro::Task<QList<MuhurthaResultRowDto>> ICalcService::searchMuhurthasAsync(MuhurthaSearchOptions options,
                                                                            Settings settings,
                                                                            std::function<void(double)>,
                                                                            CancellationToken token) {
    // The progress callback is unnamed and never called: the search is a single exchange, and its
    // rows arrive together at the end.
    return postAsync<QList<MuhurthaResultRowDto>>(
        QStringLiteral("/api/v1/litha/muhurtha"),
        MuhurthaWireRequest{std::move(options), std::move(settings)}, std::move(token));
}

QCoro::Task<QList<LithaAlmanacRowDto>> ICalcService::calculateLithaAlmanacAsync(LithaAlmanacRequest request,
                                                                                CancellationToken token) {
    // The request is passed without a copy of its own, although this parameter is gone once the
    // call is over and the task may still be waiting. That works only while postAsync encodes the
    // body before it first suspends.
    return postAsync<QList<LithaAlmanacRowDto>>(QStringLiteral("/api/v1/litha/almanac"), request,
                                                std::move(token));
}

QCoro::Task<double> ICalcService::calculateSolarReturnJdAsync(double natalSunLongitude, double birthJdUt,
                                                              int returnNumber, Settings settings,
                                                              CancellationToken token) {
    // The answer is a single number, so its path has a list limit of 0, which allows no list
    // items; this differs from -1, which means no list limit.
    return postAsync<double>(
        QStringLiteral("/api/v1/solar-return"),
        SolarReturnWireRequest{natalSunLongitude, birthJdUt, returnNumber, std::move(settings)},
        std::move(token));
}

QCoro::Task<QList<DasaPeriodDto>> ICalcService::calculateDasaAsync(DasaRequest request,
                                                                   CancellationToken token) {
    return postAsync<QList<DasaPeriodDto>>(QStringLiteral("/api/v1/dasa"), request, std::move(token));
}

QCoro::Task<QList<DasaPeriodDto>> ICalcService::calculateDasaChildrenAsync(DasaChildrenRequest request,
                                                                           CancellationToken token) {
    // Children come back as the same period type as the top level and share its limit of 1000
    // periods for one list.
    return postAsync<QList<DasaPeriodDto>>(QStringLiteral("/api/v1/dasa/children"), request,
                                           std::move(token));
}

QCoro::Task<std::optional<QString>> ICalcService::calculateTransitReportAsync(TransitReportRequest request,
                                                                              CancellationToken token) {
    return textOf(
        postAsync<TextWireResult>(QStringLiteral("/api/v1/predictions/transit"), request, std::move(token)));
}

QCoro::Task<QList<SoundYoniItemDto>> ICalcService::analyzeSoundYoniAsync(QString text,
                                                                         CancellationToken token) {
    return postAsync<QList<SoundYoniItemDto>>(QStringLiteral("/api/v1/sound-yoni"),
                                              SoundYoniWireRequest{std::move(text)}, std::move(token));
}

// Takes the task by value so that it lives in this coroutine's frame. calculateTransitReportAsync
// passes a temporary, which would be gone before the answer came if only a reference were kept.
QCoro::Task<std::optional<QString>> ICalcService::textOf(QCoro::Task<TextWireResult> answer) {
    TextWireResult result = co_await std::move(answer);
    co_return std::move(result.text);
}

// Meant to run before the body is decoded, as it refuses an oversized one by its byte count alone.
// For "/api/v1/vastu", a body of 1048576 bytes passes and 11 is returned as the longest list; one
// byte more throws. A path without bounds gives -1 whatever the size.
qsizetype ICalcService::largestList(const QString& path, const QByteArray& body) {
    const std::optional<AnswerBounds> bounds = AnswerBounds::of(path);
    if (!bounds)
        return -1;
    if (body.size() > bounds->largestBody)
        throw HttpRequestError::answerTooLarge(bounds->largestBody);
    return bounds->largestList;
}

// The path leads the message, so "/api/v1/dasa" gives "/api/v1/dasa: the server returned no
// result".
QString ICalcService::noResultMessage(const QString& path) {
    return path + QStringLiteral(": the server returned no result");
}

// Does not return: it throws the same error type as an oversized answer, so callers can handle
// both in one place.
void ICalcService::throwNoResult(const QString& path) {
    throw HttpRequestError(noResultMessage(path));
}

} // namespace nv
