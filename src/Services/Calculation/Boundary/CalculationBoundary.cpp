/*
 * Keeps the charts stored last in one process-wide state and turns angles into degree texts.
 * setCurrentChart fills the last-chart slots on each call, then either the moment slot or the
 * natal slots; the current chart is read from the natal slots as soon as a natal request is there.
 * Charts are handed out as shared pointers to const objects, so a change of notes swaps in a new
 * object. The state has no lock. The formatters make whole seconds or hundredths first and split
 * only that integer, so no minutes or seconds field can show 60.
 */
#include "Services/Calculation/Boundary/CalculationBoundary.h"

#include "Core/Calendar/Calendar.h"
#include "Services/Localization/LocalizationService.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace nv {

namespace {

// natalRequest doubles as the flag for "a natal chart is stored": readers test it and not
// natalResult, which may be null beside it.
struct State {
    CalculationBoundary::Request lastRequest;
    CalculationBoundary::Result lastResult;
    CalculationBoundary::Metadata lastMetadata;
    CalculationBoundary::Request natalRequest;
    CalculationBoundary::Result natalResult;
    CalculationBoundary::Metadata natalMetadata;
    double natalSunLongitude = 0;
    CalculationBoundary::Result momentResult;
};

State& state() {
    static State s;
    return s;
}

QString twoDigits(long long n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Hundredths of an arc second as "dd° mm′ ss.ss″"; the degrees keep every digit they have.
QString formatHundredths(long long h) {
    // 79.8667° arrives as 28752012: 28752012 / 360000 is 79 degrees, 4792 whole minutes leave 52,
    // and the remaining 12 hundredths print as 00.12.
    const long long seconds = h % 6000;
    return twoDigits(h / 360000) + QStringLiteral("° ") + twoDigits((h / 6000) % 60) + QStringLiteral("′ ") +
           twoDigits(seconds / 100) + LocalizationService::currentLocale().decimalPoint() +
           twoDigits(seconds % 100) + QStringLiteral("″");
}

} // namespace

CalculationBoundary::Request CalculationBoundary::lastRequest() {
    return state().lastRequest;
}
CalculationBoundary::Result CalculationBoundary::lastResult() {
    return state().lastResult;
}
CalculationBoundary::Result CalculationBoundary::momentResult() {
    return state().momentResult;
}
void CalculationBoundary::setMomentResult(Result result) {
    state().momentResult = std::move(result);
}
CalculationBoundary::Metadata CalculationBoundary::lastMetadata() {
    return state().lastMetadata;
}
CalculationBoundary::Request CalculationBoundary::natalRequest() {
    return state().natalRequest;
}
CalculationBoundary::Result CalculationBoundary::natalResult() {
    return state().natalResult;
}
CalculationBoundary::Metadata CalculationBoundary::natalMetadata() {
    return state().natalMetadata;
}
double CalculationBoundary::natalSunLongitude() {
    return state().natalSunLongitude;
}

CalculationBoundary::Chart CalculationBoundary::currentChart() {
    const State& s = state();
    if (s.natalRequest)
        return {s.natalRequest, s.natalMetadata ? s.natalMetadata : s.lastMetadata};
    return {s.lastRequest, s.lastMetadata};
}

CalculationBoundary::Result CalculationBoundary::currentResult() {
    const State& s = state();
    // Chosen by the request, as in currentChart, so that both describe the same chart even when
    // its result is null.
    return s.natalRequest ? s.natalResult : s.lastResult;
}

void CalculationBoundary::setCurrentChart(Request request, Metadata metadata, Result result) {
    State& s = state();
    s.lastRequest = request;
    // Null metadata keeps what the previous chart had, or the defaults if there was none.
    // lastMetadata is therefore set from here on, which the natal branch relies on when it copies
    // it.
    if (metadata)
        s.lastMetadata = std::move(metadata);
    else if (!s.lastMetadata)
        s.lastMetadata = std::make_shared<const HoroscopeFileMetadata>(defaultMetadata());
    s.lastResult = result;
    // A missing request counts as not natal, so the natal slots stay as they were.
    if (!request || !request->isNatal) {
        s.momentResult = result;
        return;
    }
    // momentResult is left alone here; a natal chart that is also a moment chart needs its own
    // setMomentResult call.
    s.natalRequest = std::move(request);
    s.natalMetadata = s.lastMetadata;
    s.natalResult = result;
    if (result && result->tathKalaChart && result->tathKalaChart->planets) {
        for (const PlanetPositionDto& body : *result->tathKalaChart->planets) {
            if (body.name == QLatin1StringView("Su")) {
                s.natalSunLongitude = body.longitude;
                break;
            }
        }
    }
}

void CalculationBoundary::setCurrentChartInfo(const QString& info) {
    const Chart current = currentChart();
    if (!current.request)
        return;
    // The stored object is const and may be shared with earlier callers, who keep the old notes;
    // only a copy is changed.
    HoroscopeFileMetadata copy = current.metadata ? *current.metadata : defaultMetadata();
    copy.info = info;
    auto updated = std::make_shared<const HoroscopeFileMetadata>(std::move(copy));
    State& s = state();
    if (s.natalRequest)
        s.natalMetadata = updated;
    // Compares pointers, not contents. A moment chart stored after the natal one with its own
    // metadata keeps its own notes; one stored with null metadata shares the natal object and
    // follows the change.
    if (!s.lastMetadata || s.lastMetadata == current.metadata)
        s.lastMetadata = updated;
}

HoroscopeFileMetadata CalculationBoundary::defaultMetadata() {
    HoroscopeFileMetadata m;
    m.userName = QStringLiteral("New User");
    m.isMale = true;
    m.country = QString();
    m.prov = QString();
    m.placeE = QString();
    m.placeS = QString();
    m.info = QString();
    return m;
}

double CalculationBoundary::getJulianDate(int year, int month, int day, double hours) {
    return Calendar::julianDate(year, month, day, hours);
}

QString CalculationBoundary::formatDms(double longitude) {
    // Floor rather than truncation brings negative angles into a sign too: -1 becomes 29. The tiny
    // addend keeps a product that lands a hair under a whole second from losing that second. 45.5
    // gives 55800 seconds, shown as 15°30′00″.
    const auto s =
        static_cast<long long>(std::floor((longitude - 30 * std::floor(longitude / 30)) * 3600 + 0.0000001));
    return twoDigits(s / 3600) + QStringLiteral("°") + twoDigits((s / 60) % 60) + QStringLiteral("′") +
           twoDigits(s % 60) + QStringLiteral("″");
}

QString CalculationBoundary::formatDegree(double longitude) {
    // Whole hundredths of an arc second within the sign, rounded half to even.
    const double withinSign = std::fmod(normalizeDegrees(longitude), 30.0);
    auto h = static_cast<long long>(std::nearbyint(withinSign * 360000.0));
    // Rounding must not carry a position into the next sign: the sign shown beside it stays right.
    constexpr long long signEnd = 30LL * 360000;
    // 29.999999° rounds to 10800000, which would read 30°; it becomes 10799999 and reads 29° 59′
    // 59.99″.
    if (h >= signEnd)
        h = signEnd - 1;
    return formatHundredths(h);
}

QString CalculationBoundary::formatArc(double degrees) {
    // The sign is dropped, so -1.5 reads 1° 30′ 00.00″. An arc belongs to no sign, hence no cap:
    // 29.999999 reads 30° 00′ 00.00″.
    return formatHundredths(static_cast<long long>(std::nearbyint(std::abs(degrees) * 360000.0)));
}

double CalculationBoundary::normalizeDegrees(double angle) {
    // fmod keeps the sign of the angle: 725 gives 5, but -30 stays -30 and needs the added turn to
    // become 330.
    double r = std::fmod(angle, 360.0);
    if (r < 0)
        r += 360.0;
    return r >= 360.0 ? 0.0 : r; // a tiny negative angle rounds up to 360 when added
}

// Both name the localization service's own tables; they differ only in the range they accept (the
// chart state knows no Abhijit) and in what an out-of-range number shows.
QString CalculationBoundary::getNakshatraName(int number) {
    return number >= 1 && number <= 27 ? LocalizationService::getNakshatraName(number) : QStringLiteral("N/A");
}

QString CalculationBoundary::getDefaultSignName(int number) {
    return number >= 1 && number <= 12 ? LocalizationService::getSignName(number) : QString();
}

void CalculationBoundary::reset() {
    // Drops only the references held here; a chart that someone else still holds lives on.
    state() = State();
}

} // namespace nv
