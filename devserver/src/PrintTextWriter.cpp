#include "PrintTextWriter.h"

#include "ChartCalculation.h"
#include "DasaCalculator.h"
#include "Zodiac.h"

#include <stdexcept>

namespace nv::devserver {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString signName(double longitude) {
    return ChartCalculation::signName(Zodiac::sign(longitude));
}

QString degrees(double value) {
    return QString::number(value, 'f', 4) + QChar(0x00B0);
}

// A maha period per block, each with its sub-periods and when they begin.
QList<DasaPrintBlock> blocks(DasaSystem system, double moon, const WallClock& birth, double yearDays) {
    QList<DasaPrintBlock> list;
    for (const auto& maha : DasaCalculator::periods(system, moon, birth, yearDays)) {
        QList<DasaPrintLine> lines;
        for (const auto& sub : DasaCalculator::children(system, maha))
            lines.append(
                DasaPrintLine{text(maha.name), text(sub.name), ChartCalculation::dateTimeOf(sub.start)});
        list.append(DasaPrintBlock{text(maha.name), lines});
    }
    return list;
}

} // namespace

PrintTexts PrintTextWriter::write(const PrintTextRequest& request) {
    if (!request.request)
        throw std::invalid_argument("the request carries no moment and place");
    const HoroscopeSettings& settings = ChartCalculation::settingsOr(request.settings);
    const TathKalaCalculationRequest& moment = *request.request;
    const TathKalaCalculationResult chart = ChartCalculation::calculate(moment, settings);
    const ChartPositions positions =
        ChartCalculation::positionsOf(moment, ChartCalculation::optionsFrom(settings));
    const WallClock birth = ChartCalculation::wallClockOf(moment.targetDateTime);
    const std::string iso = birth.toIsoText();
    const QString date = text(iso.substr(0, 10));
    const QString time = text(iso.substr(11));
    const double moon = positions.body("Mo").longitude;
    const StarPlace moonPlace = Zodiac::place(moon);
    const QString nakshatra = ChartCalculation::nakshatraName(moonPlace.nakshatra);
    const HoroscopeFileMetadata metadata = request.metadata.value_or(HoroscopeFileMetadata());
    const QString name = metadata.userName.value_or(QString());
    QStringList placeParts;
    for (const auto& part : {metadata.placeE, metadata.prov, metadata.country})
        if (part && !part->isEmpty())
            placeParts << *part;
    const PanchangaDto panchanga = chart.panchanga.value_or(PanchangaDto());

    PrintTexts t;
    t.narrative = QStringLiteral("%1 born on %2 at %3. The Lagna rises in %4; the Moon stands in %5, in %6 "
                                 "pada %7, and the Sun in %8. The day's thithi is %9.")
                      .arg(name.isEmpty() ? QStringLiteral("The native was") : name + QStringLiteral(" was"),
                           date, time, signName(positions.ascendant), signName(moon), nakshatra)
                      .arg(moonPlace.pada)
                      .arg(signName(positions.body("Su").longitude), panchanga.thithi.value_or(QString()));
    t.birthRows = QList<PrintDetailRow>{
        {QStringLiteral("Name"), name},
        {QStringLiteral("Sex"), !request.metadata ? QString()
                                : metadata.isMale ? QStringLiteral("Male")
                                                  : QStringLiteral("Female")},
        {QStringLiteral("Place"), placeParts.join(QStringLiteral(", "))},
        {QStringLiteral("Date"), date},
        {QStringLiteral("Time"), time},
        {QStringLiteral("Latitude"), degrees(moment.temporaryLatitude)},
        {QStringLiteral("Longitude"), degrees(moment.temporaryLongitude)},
        {QStringLiteral("Time zone"), QString::number(double(moment.timeZoneDifference), 'f', 2)},
        {QStringLiteral("Ayanamsa"), degrees(positions.ayanamsa)},
        {QStringLiteral("Lagna"), signName(positions.ascendant)},
        {QStringLiteral("Rasi"), signName(moon)},
        {QStringLiteral("Nakshatra"), nakshatra + QStringLiteral(" ") + QString::number(moonPlace.pada)},
    };
    t.panchangaRows = QList<PrintDetailRow>{
        {QStringLiteral("Sunrise"), panchanga.sunrise}, {QStringLiteral("Sunset"), panchanga.sunset},
        {QStringLiteral("Thithi"), panchanga.thithi},   {QStringLiteral("Nakshatra"), panchanga.nakshatra},
        {QStringLiteral("Yoga"), panchanga.yoga},       {QStringLiteral("Karana"), panchanga.karana},
        {QStringLiteral("Hora"), panchanga.hora},
    };
    t.footerSentence = QStringLiteral("Prepared on %1.")
                           .arg(text(ChartCalculation::wallClockOf(request.today).toIsoText().substr(0, 10)));
    const double yearDays =
        settings.calculation.dasaYearLength > 0 ? settings.calculation.dasaYearLength : 365.2425;
    t.vimsottari = blocks(DasaSystem::Vimsottari, moon, birth, yearDays);
    t.vimsottariBook = t.vimsottari;
    t.yogini = blocks(DasaSystem::Yogini, moon, birth, yearDays);
    return t;
}

} // namespace nv::devserver
