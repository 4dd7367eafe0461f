/*
 * Builds KP answers from fixed values, with nothing calculated. `kpResult` assembles a whole
 * answer from the row builders, which take as parameters just the fields that tests vary and fill
 * the rest with constant text. Table rows and chart entries are therefore independent: the "Su"
 * row reads Cancer while the chart entry puts "Su" at 290.25°, so a test must not derive one from
 * the other.
 */
#pragma once

// Small KP answers written for the KP view-model and widget tests: a few rows of each table and a
// context at Colombo, enough to tell the sections' texts and rows apart.

#include "Models/Kp/KpChartResult.h"

namespace nv::test {

// The result of `fromParts` is dereferenced unchecked, so the parts must form a valid date and
// time.
inline DateTime kpAt(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return *DateTime::fromParts(year, month, day, hour, minute, second);
}

// Rows made with the same `pada` differ in `house` alone, so a test can tell them apart by that
// column.
inline KpBhavaRowDto kpBhavaRow(const QString& house, const QString& pada = QStringLiteral("2")) {
    KpBhavaRowDto row;
    row.house = house;
    row.sign = QStringLiteral("Aries");
    row.startLong = QStringLiteral("12°30′05″");
    row.nakshatra = QStringLiteral("Ashwini");
    row.pada = pada;
    row.signLord = QStringLiteral("Ma");
    row.starLord = QStringLiteral("Ke");
    row.subLord = QStringLiteral("Ve");
    row.subSubLord = QStringLiteral("Su");
    row.sookshmaLord = QStringLiteral("Mo");
    row.pranaLord = QStringLiteral("Ra");
    row.dehaLord = QStringLiteral("Ju");
    return row;
}

inline KpGrahaRowDto kpGrahaRow(const QString& planet, bool retrograde = false) {
    KpGrahaRowDto row;
    row.planet = planet;
    row.house = QStringLiteral("4");
    row.sign = QStringLiteral("Cancer");
    row.longitude = QStringLiteral("03°10′20″");
    row.nakshatra = QStringLiteral("Pushya");
    row.pada = QStringLiteral("1");
    row.starLord = QStringLiteral("Sa");
    row.subLord = QStringLiteral("Me");
    row.subSubLord = QStringLiteral("Ke");
    row.isRetrograde = retrograde;
    return row;
}

inline KpSignificatorRowDto kpSignificatorRow(const QString& house, const QString& nakshatraSignificators) {
    KpSignificatorRowDto row;
    row.house = house;
    row.houseLord = QStringLiteral("Ma");
    row.starLord = QStringLiteral("Ke");
    row.subLord = QStringLiteral("Ve");
    row.residencePlanets = QStringLiteral("Su, Me");
    row.nakshatraSignificators = nakshatraSignificators;
    // Left empty so that one column of the row has no text to show.
    row.aspectingPlanets = QString();
    return row;
}

// Gives the first `count` pairs in the order of the arrays: 5 ends at "Ascendant Star Lord", 9 is
// cut to all 7, and zero or less gives an empty list.
inline QList<KpRulingPlanetDto> kpRulingPlanets(int count) {
    static const char* const roles[] = {
        "Day Lord",      "Moon Sign Lord",    "Moon Star Lord", "Ascendant Sign Lord", "Ascendant Star Lord",
        "Moon Sub Lord", "Ascendant Sub Lord"};
    // Paired with `roles` by index; both arrays and the bound 7 in the loop must change together.
    static const char* const planets[] = {"Th", "Ju", "Sa", "Ma", "Ve", "Me", "Ra"};
    QList<KpRulingPlanetDto> list;
    for (int i = 0; i < count && i < 7; ++i)
        list.append({QString::fromLatin1(roles[i]), QString::fromLatin1(planets[i])});
    return list;
}

/// A KP answer of `kind`: Colombo, 10:00 local time on 31 January 2026 at zone +5:30, ascendant 45.5°.
inline KpChartResult kpResult(KpChartKind kind, int rulingPlanets = 5,
                              std::optional<double> transitLagna = {}) {
    KpChartResult result;
    result.kind = kind;
    // Only a horary answer carries a number; the other kinds keep 0.
    result.kpNumber = kind == KpChartKind::Horary ? 7 : 0;
    result.ascendantLongitude = 45.5;
    result.questionTime = kpAt(2026, 1, 31, 10);
    KpChartContext context;
    context.localTime = kpAt(2026, 1, 31, 10);
    context.timeZoneHours = 5.5;
    context.latitude = 6.9271;
    context.longitude = 79.8612;
    context.ayanamsaMethod = 0;
    // Without an argument the context keeps its own default for this field, which lets tests cover
    // an answer both with and without it.
    if (transitLagna)
        context.transitLagna = *transitLagna;
    result.context = context;
    KpChartDto chart;
    // Signs count from 1 here: 45.5° lies in the second span of 30°, hence 2. Change it together
    // with both copies of the ascendant longitude.
    chart.ascendantSign = 2;
    chart.ascendantLongitude = 45.5;
    KpChartEntry sun;
    sun.code = QStringLiteral("Su");
    sun.longitude = 290.25;
    sun.starLord = QStringLiteral("Mo");
    sun.subLord = QStringLiteral("Ra");
    chart.entries = QList<KpChartEntry>{sun};
    result.chart = chart;
    result.bhavaRows = QList<KpBhavaRowDto>{kpBhavaRow(QStringLiteral("1")), kpBhavaRow(QStringLiteral("2"))};
    // One direct and one retrograde row, so both forms appear in the same table.
    result.grahaRows =
        QList<KpGrahaRowDto>{kpGrahaRow(QStringLiteral("Su")), kpGrahaRow(QStringLiteral("Sa"), true)};
    result.rulingPlanets = kpRulingPlanets(rulingPlanets);
    result.significators =
        QList<KpSignificatorRowDto>{kpSignificatorRow(QStringLiteral("1"), QStringLiteral("Su, Mo"))};
    result.moonLongitude = 100.0;
    return result;
}

} // namespace nv::test
