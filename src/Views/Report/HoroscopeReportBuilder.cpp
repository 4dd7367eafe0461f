/*
 * Turns the current calculation into the finished texts and SVG pictures of the HTML report.
 * build() drives it all: it takes the result and the chart from CalculationBoundary, formats their
 * values for the current locale, adds labels(), and then lets natalChartModel() and
 * navamsaChartModel() describe the two pictures that ChartImageGenerator draws. The texts come
 * first because they can be filled without a ChartDto, while the pictures need one. No state is
 * kept between calls, so a change of language or settings shows in the next build.
 */
#include "Views/Report/HoroscopeReportBuilder.h"

#include "Controls/Horoscope/ChartImageGenerator.h"
#include "Core/Text/CompositeFormat.h"
#include "Core/Text/NumberFormat.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/PlanetRowNames.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"

#include <cmath>

namespace nv::ui {

namespace {

// Passed to generateSvg() for both pictures, so rasi and navamsa come out at the same size.
constexpr int chartSize = 400;

/// The text of `key`, or `fallback` when the tables have nothing for it.
QString textOr(const char* key, const QString& fallback) {
    const QString name = QString::fromLatin1(key);
    const QString text = LocalizationService::getString(name);
    // A lookup that echoes its key counts as missing too; without that test a raw key such as
    // NvString.Table.Sign would be printed in the report.
    return text.isEmpty() || text == name ? fallback : text;
}

// Has no fallback, unlike textOr(): whatever the service returns for the key goes into the report
// as it is.
QString text(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// The sign moves into the direction word and the number is printed as a magnitude: -33.5 gives the
// text of negativeKey, a space, 33.5 in the F4 format and the degree sign. Zero counts as
// positive, so the equator reads as north and the prime meridian as east.
QString coordinate(double value, const char* positiveKey, const char* negativeKey) {
    return text(value >= 0 ? positiveKey : negativeKey) + u' ' +
           NumberFormat::format(std::abs(value), u"F4", LocalizationService::currentLocale()) + u'°';
}

QString date(const QVariant& value, QStringView pattern) {
    return CompositeFormat::formatValue(value, pattern, LocalizationService::currentLocale());
}

} // namespace

OrderedMap<QString, QString> HoroscopeReportBuilder::labels() {
    OrderedMap<QString, QString> l;
    // Assigning makes a later call with the same key replace the earlier text, so the order of the
    // calls matters for keys set twice.
    const auto set = [&l](const char* key, const char* textKey, const char* fallback) {
        l.insertOrAssign(QString::fromLatin1(key), textOr(textKey, QString::fromUtf8(fallback)));
    };
    set("BirthInformation", "NvString.Section.BirthDateTime", "Birth Information");
    set("Name", "NvString.Field.Name", "Name");
    set("Gender", "NvString.Main.Field.Gender", "Gender");
    set("Date", "NvString.Main.Field.Date", "Date");
    set("Time", "NvString.Main.Field.Time", "Time");
    set("Place", "NvString.Field.Place", "Place");
    set("Latitude", "NvString.Field.Latitude", "Latitude");
    set("Longitude", "NvString.Field.Longitude", "Longitude");
    set("Panchanga", "NvString.Main.Section.Panchanga", "Panchanga");
    set("Nakshatra", "NvString.Main.Field.Nakshatra", "Nakshatra");
    set("Tithi", "NvString.Main.Field.Tithi", "Tithi");
    set("Yoga", "NvString.Main.Field.Yoga", "Yoga");
    set("Karana", "NvString.Main.Field.Karana", "Karana");
    set("NatalChart", "NvString.Option.Divisional.Rashi", "Natal Chart");
    set("NavamsaChart", "NvString.Option.Divisional.Navamsa", "Navamsa Chart");
    set("PlanetaryPositions", "NvString.Menu.ChartTables", "Planetary Positions");
    set("Planet", "NvString.Main.Grid.Planet", "Planet");
    set("Sign", "NvString.Table.Sign", "Sign");
    // "Longitude" and "Nakshatra" end with the table-column texts, which the birth rows share.
    set("Longitude", "NvString.Main.Grid.Longitude", "Longitude");
    set("House", "NvString.Main.Grid.House", "House");
    set("Nakshatra", "NvString.Main.Grid.Nakshatra", "Nakshatra");
    set("Status", "NvString.Main.Grid.Status", "Status");
    set("DasaPeriods", "NvString.Main.Section.DasaAnalysis", "Dasa Periods");
    set("Dasa", "NvString.Main.Dasa.Header", "Dasa");
    set("Start", "NvString.Main.Dasa.Start", "Start");
    set("End", "NvString.HouseCusps.End", "End");
    return l;
}

HoroscopeReportViewModel HoroscopeReportBuilder::build(const MainHoroscopeViewModel* horoscope,
                                                       const QDateTime& now) {
    const CalculationBoundary::Result result = CalculationBoundary::currentResult();
    const CalculationBoundary::Chart current = CalculationBoundary::currentChart();
    const HoroscopeSettings settings = HoroscopeSettingsStore().load();
    const ChartImageGenerator generator;
    HoroscopeReportViewModel model;

    const ProfileTextSettings& profile = settings.profileText;
    // value_or() replaces only a line that is absent; a header or footer line stored as an empty
    // string stays empty in the report.
    model.title = profile.headerLine1.value_or(QStringLiteral("Nerivale Cloud"));
    model.subtitle = profile.headerLine2.value_or(QStringLiteral("Horoscope Report"));
    model.footer = profile.footerText.value_or(QStringLiteral("Nerivale Cloud")) + QStringLiteral(" • ") +
                   date(now.date(), u"yyyy-MM-dd");

    const auto& metadata = current.metadata;
    const auto& request = current.request;
    // "N/A" covers both a chart without metadata and metadata without a name. A missing place or
    // request leaves an empty text instead.
    model.name = metadata ? metadata->userName.value_or(QStringLiteral("N/A")) : QStringLiteral("N/A");
    model.sex = text(metadata && metadata->isMale ? "NvString.Field.Male" : "NvString.Field.Female");
    model.birthDate = request ? date(QVariant::fromValue(request->targetDateTime), u"yyyy-MM-dd") : QString();
    model.birthTime = request ? date(QVariant::fromValue(request->targetDateTime), u"HH:mm:ss") : QString();
    model.birthPlace = metadata ? metadata->placeE.value_or(QString()) : QString();
    model.latitude = request ? coordinate(request->temporaryLatitude.value(), "NvString.Common.North",
                                          "NvString.Common.South")
                             : QString();
    model.longitude = request ? coordinate(request->temporaryLongitude.value(), "NvString.Common.East",
                                           "NvString.Common.West")
                              : QString();

    // Without a result or its panchanga the four fields keep the defaults of the model.
    if (result && result->panchanga) {
        model.nakshatra = result->panchanga->nakshatra;
        model.tithi = result->panchanga->thithi;
        model.yoga = result->panchanga->yoga;
        model.karana = result->panchanga->karana;
    }
    // The dasa rows come from the main tab and not from the result. With no rows the field is left
    // untouched, so an empty list is never assigned.
    if (horoscope && !horoscope->dasaRows().isEmpty()) {
        QList<ReportDasaRow> rows;
        for (const DasaPeriodDto& period : horoscope->dasaRows())
            rows.append({period.name.value_or(QString()),
                         date(QVariant::fromValue(period.startDate), u"yyyy-MM-dd"),
                         date(QVariant::fromValue(period.endDate), u"yyyy-MM-dd")});
        model.dasaPeriods = rows;
    }
    // Here the presence of gridRows decides, not its size: a grid without rows still assigns an
    // empty list, unlike the dasa periods above.
    if (result && result->gridRows) {
        QList<ReportPlanetRow> rows;
        for (const TathKalaGridRowDto& wire : *result->gridRows) {
            // The cells are read from the row returned by shown(), not from the wire row, so the
            // table carries the names meant for display.
            const TathKalaGridRowDto row = PlanetRowNames::shown(wire);
            rows.append({row.planet.value_or(QString()), row.sign.value_or(QString()),
                         row.longitude.value_or(QString()), row.house.value_or(QString()),
                         row.nakshatra.value_or(QString()), row.status.value_or(QString())});
        }
        model.planetGrid = rows;
    }
    // Has to stay ahead of the return below, or a report without a chart would lose its labels.
    model.labels = labels();

    // The pictures need the chart itself: the very object inside the result, whose divisions are held.
    const std::shared_ptr<const ChartDto> chart = result ? VargaTablesStore::chartOf(result) : nullptr;
    // Returns the model with its texts and tables filled and both SVG fields at their defaults.
    if (!chart)
        return model;
    model.natalChartSvg =
        generator.generateSvg(natalChartModel(chart, settings.displayCharts, horoscope), chartSize);
    model.navamsaChartSvg =
        generator.generateSvg(navamsaChartModel(chart, settings.displayCharts), chartSize);
    return model;
}

ChartRenderingModel HoroscopeReportBuilder::natalChartModel(const std::shared_ptr<const ChartDto>& chart,
                                                            const DisplayChartSettings& settings,
                                                            const MainHoroscopeViewModel* horoscope) {
    ChartRenderingModel natal;
    // No division option is passed, which is what separates this call from the one for the
    // navamsa.
    natal.houses = ChartMapper::mapToHouses(chart, std::nullopt, &settings);
    natal.chartStyle = settings.defaultChartStyle;
    // The title falls back to English when the translation is missing; chartTypeName uses the same
    // key without a fallback.
    natal.title = textOr("NvString.Option.Divisional.Rashi", QStringLiteral("Natal Chart"));
    natal.chartTypeName = text("NvString.Option.Divisional.Rashi");
    if (horoscope) {
        natal.ascendantName = horoscope->ascendantName();
        natal.ascendantSputa = horoscope->ascendantSputa();
        natal.centerCaption = horoscope->firstRashiLabel();
        natal.exchanges = horoscope->parivartanaExchanges();
    }
    natal.showHouseNumbers = true;
    natal.shapeText = true;
    // The chart is dereferenced here only when there is no main tab. With one, the tab's own first
    // sign is used, so the picture starts at the same sign as firstRashiLabel() in its centre.
    natal.firstSignNumber = horoscope ? horoscope->firstRashiSign() : chart->ascendantSign;
    return natal;
}

ChartRenderingModel HoroscopeReportBuilder::navamsaChartModel(const std::shared_ptr<const ChartDto>& chart,
                                                              const DisplayChartSettings& settings) {
    // The same option goes to the house mapping and to the ascendant's longitude below; using
    // different ones would put the centre text at odds with the houses.
    const NatalChartDivisionOption option(QStringLiteral("Navamsa"), 9, 1, NatalChartDivisionKind::Legacy);
    ChartRenderingModel navamsa;
    navamsa.houses = ChartMapper::mapToHouses(chart, option, &settings);
    const double ascendant =
        ChartMapper::mapDivisionalLongitude(chart, option, chart->ascendantLongitude.value());
    // Signs are 30 degrees wide and counted from 1: 95 degrees gives 3.17, cut to 3, so sign 4.
    // The angle is normalized first because the cast cuts toward zero: -10 would land in sign 1,
    // while its equal 350 gives 11.67 and so sign 12.
    const int ascendantSign = static_cast<int>(ChartMapper::normalize360(ascendant) / 30) + 1;
    navamsa.chartStyle = settings.defaultChartStyle;
    navamsa.title = textOr("NvString.Option.Divisional.Navamsa", QStringLiteral("Navamsa (D-9)"));
    navamsa.chartTypeName = text("NvString.Option.Divisional.Navamsa");
    // The computed sign serves only this name; the sign the picture starts with is read from the
    // mapped houses below.
    navamsa.ascendantName = ChartMapper::getDefaultSignName(ascendantSign);
    navamsa.ascendantSputa = CalculationBoundary::formatDegree(ascendant);
    navamsa.showHouseNumbers = true;
    navamsa.shapeText = true;
    // Stays in force when the mapping yields no house numbered 1, for example an empty list.
    navamsa.firstSignNumber = 1;
    for (const NatalChartHouse& house : navamsa.houses) {
        // Houses are matched by number and not by position, so the order in which the mapper
        // returns them does not matter.
        if (house.houseNumber == 1) {
            navamsa.firstSignNumber = house.signNumber;
            break;
        }
    }
    return navamsa;
}

} // namespace nv::ui
