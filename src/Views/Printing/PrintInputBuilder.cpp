/*
 * Gathers the data for each printable document into one PrintDocumentInput. A dispatcher picks a
 * builder by document type; the builder reads the current chart and result from
 * CalculationBoundary, loads the settings, awaits texts and grid rows from PrintData and draws
 * pictures through PrintChartImages. The horoscope builder is also the base for the graha detail,
 * varga, chart page and book documents, which overwrite parts of its output, while simpler pages
 * start from a header-and-footer base. An empty optional means there is nothing to print. View
 * models are read before the first suspension, because they may be gone once a coroutine resumes.
 */
#include "PrintInputBuilder.h"

#include "Controls/Horoscope/ChartImageGenerator.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/ICalcService.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Printing/PrintData.h"
#include "Services/Settings/HoroscopeSettingsOptions.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/Horoscope/AshtakaVargaViewModel.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/HouseChartViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/SarvatobhadraCell.h"
#include "ViewModels/Horoscope/SripatiViewModel.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "Views/Printing/PrintChartImages.h"

#include <QPointer>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace nv::ui {

namespace {

using Option = std::optional<NatalChartDivisionOption>;

// Stands in for the title when the profile has no first header line, and for the footer text when
// that is blank.
const QString productName = QStringLiteral("Nerivale Cloud");

// QLatin1String maps each byte to one character, so keys must stay within Latin-1.
QString tr(const char* key) {
    return LocalizationService::getString(QLatin1String(key));
}

// Fixed year-month-day order whatever the interface language; the dasa pages replace it with a
// localized date.
QString dateText(const DateTime& value) {
    return value.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString timeText(const DateTime& value) {
    return value.time().toString(QStringLiteral("HH:mm:ss"));
}

// Turns the pointer-like metadata into the optional that PrintData::texts takes: a null handle
// becomes an empty optional, anything else is copied.
std::optional<HoroscopeFileMetadata> metadataOf(const CalculationBoundary::Metadata& metadata) {
    return metadata ? std::optional<HoroscopeFileMetadata>(*metadata) : std::nullopt;
}

/// The header every document but the booklet's cover shares. Without a request the dates are empty.
void applyHeader(PrintDocumentInput& input, const HoroscopeSettings& settings,
                 const CalculationBoundary::Chart& current, bool withPlace) {
    // The title falls back when the first header line is missing, not when it is present but
    // empty; a missing second line gives an empty subtitle. Callers that want other values must
    // set them after this call, since it overwrites title, footer, name and dates.
    const ProfileTextSettings& profile = settings.profileText;
    input.title = profile.headerLine1 ? *profile.headerLine1 : productName;
    input.subTitle = profile.headerLine2.value_or(QString());
    input.footerText = PrintInputBuilder::printFooterText(settings);
    const auto& metadata = current.metadata;
    input.name = metadata && metadata->userName ? *metadata->userName : QStringLiteral("N/A");
    input.birthDate = current.request ? dateText(current.request->targetDateTime) : QString();
    input.birthTime = current.request ? timeText(current.request->targetDateTime) : QString();
    if (withPlace)
        input.place = metadata ? metadata->placeE.value_or(QString()) : QString();
}

// A division named by the view model: the rasi chart counts as none.
Option divisionOf(const NatalChartDivisionOption& option) {
    // An empty option is how the rest of the code asks for the rasi chart. A Legacy option with
    // division 1 becomes empty and one with 9 is kept; other kinds pass through whatever their
    // number.
    if (option.kind == NatalChartDivisionKind::Legacy && option.division <= 1)
        return std::nullopt;
    // Returned whole, so the kind and name chosen in the view model survive for titles and
    // mapping.
    return option;
}

std::shared_ptr<const ChartDto> chartOf(const PrintInputBuilder::Result& result) {
    return VargaTablesStore::chartOf(result);
}

NatalChartStyle styleOf(const HoroscopeSettings& settings) {
    return static_cast<NatalChartStyle>(settings.displayCharts.defaultChartStyle);
}

int bodySign(const ChartDto& chart, const QString& name) {
    for (const PlanetPositionDto& body : chart.planets.value_or(QList<PlanetPositionDto>()))
        if (body.name == name)
            return body.signNumber;
    throw std::runtime_error(QStringLiteral("The chart has no %1.").arg(name).toStdString());
}

// A chart without a planet list counts as having no Moon. The dasa and book builders return
// nothing in that case.
bool hasMoon(const ChartDto& chart) {
    const auto planets = chart.planets.value_or(QList<PlanetPositionDto>());
    return std::any_of(planets.begin(), planets.end(),
                       [](const PlanetPositionDto& body) { return body.name == QStringLiteral("Mo"); });
}

// Selection value of a divisional print slot → division number.
const std::map<int, int>& divisionTable() {
    // Values 2, 3, 4 and 100 are left out on purpose of this lookup, because divisionalSlotCharts
    // treats them separately. For example, 1 gives division 9, 5 gives 2 and 22 gives 81.
    static const std::map<int, int> table{
        {0, 1},   {1, 9},   {5, 2},   {6, 3},   {7, 4},   {8, 6},   {9, 7},   {10, 8},  {11, 10}, {12, 11},
        {13, 12}, {14, 16}, {15, 20}, {16, 24}, {17, 27}, {18, 30}, {19, 40}, {20, 45}, {21, 60}, {22, 81}};
    return table;
}

// The option list and the key list are parallel: the position of the matching option is the index
// of its text key. Adding or reordering an option requires the same change in the keys.
QString slotCaption(int value) {
    const QList<DivisionalPrintChartOption>& options =
        HoroscopeSettingsOptions::divisionalPrintChartOptions();
    for (qsizetype i = 0; i < options.size(); ++i)
        if (options[i].legacyValue == value)
            return LocalizationService::getString(HoroscopeSettingsOptions::divisionalChartKeys().at(i));
    return QStringLiteral("D-%1").arg(value);
}

// Boxes and ascendant longitude belong to the same division; drawing boxes of one division with
// the ascendant of another would misplace the ascendant.
struct MappedChart {
    QList<NatalChartHouse> houses;
    double ascendant = 0;
};

// The boxes and the ascendant of a division, fetched first when the chart does not hold it yet.
QCoro::Task<MappedChart> mapDivision(std::shared_ptr<const ChartDto> chart, Option division,
                                     DisplayChartSettings display) {
    // Must finish before the two mapping calls, which read the division from the chart. The
    // parameters are taken by value so that the coroutine frame keeps the chart and display
    // settings alive while it is suspended.
    co_await PrintData::ensureVarga(chart, division);
    co_return MappedChart{ChartMapper::mapToHouses(chart, division, &display),
                          ChartMapper::mapDivisionalLongitude(chart, division, chart->ascendantLongitude)};
}

// Gives null for a null object and for one of another class, so a view model that does not match
// the document type reaches its builder as null.
template <class T> T* as(QObject* object) {
    return qobject_cast<T*>(object);
}

} // namespace

// Sheet 5, which adds the Sripati chart and rows to the book, is not in the default set.
const QList<int>& PrintInputBuilder::defaultBookSheets() {
    static const QList<int> sheets{1, 2, 3, 4};
    return sheets;
}

// Maps a document type to its builder. A null or mismatched view model ends the ashtaka varga,
// house cusps, KP and sarvatobhadra builders with nothing, while the horoscope family and Sripati
// can go on without one.
QCoro::Task<PrintInputBuilder::Input> PrintInputBuilder::buildInputFor(PrintDocumentType type,
                                                                       QObject* viewModel, QList<int> sheets,
                                                                       DateTime printDate) {
    // Not every builder takes the print date: those without it work from the current chart as it
    // stands, or use the present moment for their texts.
    switch (type) {
    case PrintDocumentType::AshtakaVarga:
        co_return co_await buildAshtakaVargaPrintInput(as<AshtakaVargaViewModel>(viewModel));
    case PrintDocumentType::HouseCusps:
        co_return co_await buildHouseCuspsPrintInput(as<HouseChartViewModel>(viewModel));
    // Kp and KpDetails share one builder; the flag selects the birth dashboard and the extra lines
    // about the birth.
    case PrintDocumentType::Kp:
        co_return co_await buildKpPrintInput(as<KpViewModel>(viewModel), false);
    case PrintDocumentType::Sripati:
        co_return co_await buildSripatiPrintInput(as<SripatiViewModel>(viewModel));
    case PrintDocumentType::Sarvatobhadra:
        co_return co_await buildSarvatobhadraPrintInput(as<ChartsViewModel>(viewModel));
    case PrintDocumentType::Sudarshana:
        co_return co_await buildSudarshanaPrintInput();
    // Both dasa types share a builder, which needs the type again to choose its blocks, title and
    // column count.
    case PrintDocumentType::VimsottariDasa:
    case PrintDocumentType::YoginiDasa:
        co_return co_await buildDasaPrintInput(type, printDate);
    case PrintDocumentType::GrahaDetail:
        co_return co_await buildGrahaDetailPrintInput(as<MainHoroscopeViewModel>(viewModel));
    case PrintDocumentType::Varga:
        co_return co_await buildVargaPrintInput(as<MainHoroscopeViewModel>(viewModel), printDate);
    case PrintDocumentType::KpDetails:
        co_return co_await buildKpPrintInput(as<KpViewModel>(viewModel), true);
    case PrintDocumentType::Book:
        co_return co_await buildBookPrintInput(as<MainHoroscopeViewModel>(viewModel), std::move(sheets),
                                               printDate);
    case PrintDocumentType::ChartPage:
        co_return co_await buildChartPagePrintInput(as<MainHoroscopeViewModel>(viewModel));
    // A type without a case of its own is printed as a plain horoscope.
    default:
        co_return co_await buildHoroscopePrintInput(as<MainHoroscopeViewModel>(viewModel));
    }
}

// Builds the base document that other builders extend. The view model is optional: without it the
// dasa rows and mode name stay empty and the rest is still filled.
QCoro::Task<PrintInputBuilder::Input>
PrintInputBuilder::buildHoroscopePrintInput(MainHoroscopeViewModel* vm) {
    const CalculationBoundary::Chart current = CalculationBoundary::currentChart();
    const Result result = CalculationBoundary::currentResult();
    // Both are needed: the result feeds the planet grid, and the request feeds the dates and the
    // texts.
    if (!result || !current.request)
        co_return std::nullopt;
    const HoroscopeSettings settings = HoroscopeSettingsStore().load();
    std::optional<QList<DasaPeriodDto>> dasaRows;
    std::optional<QString> dasaModeName;
    // A QCoro task runs straight away up to its first suspension, so the view model is read here
    // while the caller's pointer is still good. Do not move these reads below a co_await.
    if (vm) {
        dasaRows = vm->dasaRows();
        dasaModeName = vm->dasaModeName();
    }
    // Uses the present moment, whereas the book and dasa builders fetch their own texts for the
    // chosen print date.
    const PrintTexts texts =
        co_await PrintData::texts(*current.request, metadataOf(current.metadata), settings, DateTime::now());
    PrintDocumentInput input;
    input.documentType = PrintDocumentType::Horoscope;
    applyHeader(input, settings, current, true);
    input.dasaPeriods = std::move(dasaRows);
    input.dasaModeName = std::move(dasaModeName);
    // An empty division asks for the rasi grid; the graha detail and book builders replace these
    // rows later.
    input.planetRows = co_await printGridRows(result, std::nullopt);
    input.birthRows = texts.birthRows;
    input.panchangaRows = texts.panchangaRows;
    co_return input;
}

// Supplies the type, shared header and footer sentence. Its one exit returns a filled input, even
// without a current request, which is why callers dereference the result unchecked. Keep it that
// way or add checks to them.
QCoro::Task<PrintInputBuilder::Input> PrintInputBuilder::basePrintInput(PrintDocumentType type) {
    const CalculationBoundary::Chart current = CalculationBoundary::currentChart();
    const HoroscopeSettings settings = HoroscopeSettingsStore().load();
    PrintDocumentInput input;
    input.documentType = type;
    applyHeader(input, settings, current, true);
    input.footerSentence = co_await currentFooterSentence();
    co_return input;
}

QCoro::Task<PrintInputBuilder::Input>
PrintInputBuilder::buildGrahaDetailPrintInput(MainHoroscopeViewModel* vm) {
    // Taken before the await below, after which the view model may no longer exist.
    const Option division = vm ? divisionOf(vm->selectedDivision()) : std::nullopt;
    Input input = co_await buildHoroscopePrintInput(vm);
    // Read again after the await, so the grid and the pictures both come from the result that is
    // current at this point.
    const Result result = CalculationBoundary::currentResult();
    const auto chart = chartOf(result);
    if (!input || !chart)
        co_return std::nullopt;
    const HoroscopeSettings settings = HoroscopeSettingsStore().load();
    const auto [houses, ascendant] = co_await mapDivision(chart, division, settings.displayCharts);
    input->documentType = PrintDocumentType::GrahaDetail;
    // Replaces the rasi rows of the base document with the rows of the selected division.
    input->planetRows = co_await printGridRows(result, division);
    input->showBalaColumns = true;
    input->footerSentence = co_await currentFooterSentence();
    input->pageTitle = tr("NvString.Print.Page.GrahaDetail");
    // An unnamed division and the rasi chart both leave the pictures without a title.
    const std::optional<QString> title = division ? division->name : std::nullopt;
    QList<PrintArt> pictures;
    // The same boxes are drawn in three fixed styles; the style chosen in the settings plays no
    // part here.
    for (NatalChartStyle style :
         {NatalChartStyle::SunIrregular, NatalChartStyle::Guru, NatalChartStyle::Bringu})
        pictures.append(PrintChartImages::chartPicture(houses, style, title, ascendant, std::nullopt, 400));
    input->chartPictures = std::move(pictures);
    co_return input;
}

// Extends the base horoscope with the pictures of the configured slots. The book builder calls
// this as well and takes over just the pictures and captions.
QCoro::Task<PrintInputBuilder::Input> PrintInputBuilder::buildVargaPrintInput(MainHoroscopeViewModel* vm,
                                                                              DateTime printDate) {
    Input input = co_await buildHoroscopePrintInput(vm);
    if (!input)
        co_return std::nullopt;
    const std::optional<QList<SlotChart>> charts = co_await divisionalSlotCharts(printDate);
    if (!charts)
        co_return std::nullopt;
    QList<PrintArt> pictures;
    QList<QString> captions;
    const ChartImageGenerator generator;
    // Pictures and captions are appended in pairs, so the same index in both lists refers to the
    // same slot.
    for (const SlotChart& chart : *charts) {
        pictures.append(generator.generatePicture(chart.model, 300));
        captions.append(chart.caption);
    }
    input->chartPictures = std::move(pictures);
    input->chartCaptions = std::move(captions);
    input->documentType = PrintDocumentType::Varga;
    input->footerSentence = co_await currentFooterSentence();
    input->pageTitle = tr("NvString.Print.Page.Varga");
    co_return input;
}

// Turns the print slots from the settings into chart models with captions, in slot order. Gives
// nothing without a natal chart or request; with both present but no slots configured it gives an
// empty list.
QCoro::Task<std::optional<QList<PrintInputBuilder::SlotChart>>>
PrintInputBuilder::divisionalSlotCharts(DateTime printDate) {
    const CalculationBoundary::Chart current = CalculationBoundary::currentChart();
    const Result result = CalculationBoundary::currentResult();
    const auto natal = chartOf(result);
    if (!natal || !current.request)
        co_return std::nullopt;
    const HoroscopeSettings settings = HoroscopeSettingsStore().load();
    const DisplayChartSettings& display = settings.displayCharts;
    // A copy, because it is sorted and cut below while the loaded settings are still needed whole
    // for the transit calculation.
    QList<DivisionalPrintSlotSettings> chosen = settings.printExport.divisionalPrintSlots;
    // Stable, so slots that share an index keep their stored order.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const auto& a, const auto& b) { return a.slotIndex < b.slotIndex; });
    // Cutting after the sort keeps the lowest slot indexes: of 15 slots the last three in sorted
    // order are dropped.
    if (chosen.size() > 12)
        chosen.resize(12);

    // Filled by the first slot that needs a transit chart and reused by later ones, so several
    // such slots cost a single calculation.
    std::shared_ptr<const ChartDto> transit;
    Result transitResult;
    QList<SlotChart> charts;
    for (const DivisionalPrintSlotSettings& slot : chosen) {
        const int v = slot.chartSelectionValue;
        std::shared_ptr<const ChartDto> chart = natal;
        if (v == 3 || v == 4) {
            if (!transit) {
                // Starts from a copy of the birth request, so the place and the other inputs stay
                // the same while the moment becomes the print date.
                TathKalaCalculationRequest request = *current.request;
                request.targetDateTime = printDate;
                request.isNatal = false;
                transitResult = co_await CalcServices::current()->calculateChartAsync(
                    std::move(request), std::make_shared<const HoroscopeSettings>(settings),
                    CancellationToken());
                transit = chartOf(transitResult);
                // A missing natal chart ends quietly with nothing, but a failed transit throws,
                // since the other slots would otherwise be printed with this one missing.
                if (!transit)
                    throw std::runtime_error("The transit chart came back without a chart.");
            }
            chart = transit;
        }
        // Stays empty for the bhava chart, for values 3 and 4, and for a value not in the table;
        // except for bhava, that means rasi boxes.
        Option division;
        QList<NatalChartHouse> houses;
        QString caption;
        // Bhava boxes come from the house cusps of the natal result rather than from a division,
        // so this slot skips mapDivision below. Missing cusps are passed on as an empty list.
        if (v == 2) {
            houses = ChartMapper::mapToBhavaHouses(*natal, result->houseCusps.value_or(QList<HouseCuspDto>()),
                                                   &display);
            caption = tr("NvString.Option.Divisional.Bhava");
        } else if (v == 100) {
            // The clamped index serves both the division number and the caption key. Index 3 gives
            // D-5; index 15 is held at 10 and gives D-12. The key list therefore needs eleven
            // entries.
            const int n = std::clamp(slot.parivrittiIndex, 0, 10);
            division = NatalChartDivisionOption(QStringLiteral("Parivritti D-%1").arg(n + 2), n + 2, 1,
                                                NatalChartDivisionKind::Parivritti);
            caption = LocalizationService::getString(HoroscopeSettingsOptions::parivrittiKeys().at(n));
        } else {
            // Values 3 and 4 have no entry, so the transit chart is mapped to rasi boxes.
            if (const auto found = divisionTable().find(v); found != divisionTable().end())
                division = NatalChartDivisionOption(QStringLiteral("D-%1").arg(found->second), found->second);
            caption = slotCaption(v);
        }
        // Bhava keeps this longitude as it is; the other slots replace it with the ascendant
        // mapped into their division.
        double ascendant = chart->ascendantLongitude;
        if (v != 2) {
            const MappedChart mapped = co_await mapDivision(chart, division, display);
            houses = mapped.houses;
            ascendant = mapped.ascendant;
        }
        // The text inside the chart is short while the caption below stays descriptive: value 1
        // gets D-9, and a Parivritti slot with index 3 gets P D-5. Without a division the caption
        // serves as both.
        QString title = caption;
        if (division)
            title = (division->kind == NatalChartDivisionKind::Parivritti ? QStringLiteral("P D-%1")
                                                                          : QStringLiteral("D-%1"))
                        .arg(division->division);
        // Value 4 lays out the transit chart from the natal ascendant sign; value 3 passes no
        // first sign, so nothing overrides its layout.
        const std::optional<int> firstSign = v == 4 ? std::optional<int>(natal->ascendantSign) : std::nullopt;
        charts.append(SlotChart{
            PrintChartImages::chartModel(houses, styleOf(settings), title, ascendant, firstSign), caption});
    }
    co_return charts;
}

// Builds the booklet from the base horoscope, the varga slots, bhava, Sudarshana and optional
// Sripati charts and the dasa texts. Needs a result, a request and a chart with a Moon.
QCoro::Task<PrintInputBuilder::Input>
PrintInputBuilder::buildBookPrintInput(MainHoroscopeViewModel* vm, QList<int> sheets, DateTime printDate) {
    // The view model is needed again after several awaits. If it is deleted meanwhile, the guard
    // yields null, which the varga builder accepts.
    QPointer<MainHoroscopeViewModel> guard(vm);
    Input input = co_await buildHoroscopePrintInput(vm);
    const CalculationBoundary::Chart current = CalculationBoundary::currentChart();
    const Result result = CalculationBoundary::currentResult();
    const auto chart = chartOf(result);
    // The Moon is checked here because bodySign below throws when a body is absent.
    if (!input || !chart || !current.request || !hasMoon(*chart))
        co_return std::nullopt;
    const HoroscopeSettings settings = HoroscopeSettingsStore().load();
    const ProfileTextSettings& profile = settings.profileText;
    const PrintExportSettings& print = settings.printExport;
    const DisplayChartSettings& display = settings.displayCharts;
    const NatalChartStyle style = styleOf(settings);

    // The rasi boxes need no varga fetch, so they are mapped directly; the navamsa goes through
    // mapDivision, which fetches its data first.
    const QList<NatalChartHouse> rashi = ChartMapper::mapToHouses(chart, std::nullopt, &display);
    const Option navamsa = NatalChartDivisionOption(QStringLiteral("D-9"), 9);
    const MappedChart navamsaChart = co_await mapDivision(chart, navamsa, display);
    const QList<NatalChartHouse>& navamsaHouses = navamsaChart.houses;
    const double natalAscendant = chart->ascendantLongitude;
    const double navamsaAscendant = navamsaChart.ascendant;
    // Used as the first sign of the Sun and Moon charts, which show the same rasi boxes counted
    // from another sign.
    const int sunSign = bodySign(*chart, QStringLiteral("Su"));
    const int moonSign = bodySign(*chart, QStringLiteral("Mo"));

    BookPrintContent book;
    // Copied rather than moved, because the list is consulted again below for sheet 5.
    book.sheets = sheets;
    // Four pictures in the same order as the four captions below: rasi, navamsa, Sun chart, Moon
    // chart. Change both lists together.
    book.chartPictures = {PrintChartImages::chartPicture(rashi, style, tr("NvString.Option.Divisional.Rashi"),
                                                         natalAscendant, std::nullopt, 400),
                          PrintChartImages::chartPicture(navamsaHouses, style, QStringLiteral("D-9"),
                                                         navamsaAscendant, std::nullopt, 400),
                          PrintChartImages::chartPicture(rashi, style, tr("NvString.Book.SunChart"),
                                                         natalAscendant, sunSign, 400),
                          PrintChartImages::chartPicture(rashi, style, tr("NvString.Book.MoonChart"),
                                                         natalAscendant, moonSign, 400)};
    book.chartCaptions = {tr("NvString.Option.Divisional.Rashi"), tr("NvString.Option.Divisional.Navamsa"),
                          tr("NvString.Book.SunChart"), tr("NvString.Book.MoonChart")};

    // An empty varga result does not stop the book; its varga pictures and captions then stay
    // empty.
    const Input varga = co_await buildVargaPrintInput(guard.data(), printDate);
    if (varga) {
        book.vargaPictures = varga->chartPictures.value_or(QList<PrintArt>());
        book.vargaCaptions = varga->chartCaptions.value_or(QList<QString>());
    }

    const QList<NatalChartHouse> bhava =
        ChartMapper::mapToBhavaHouses(*chart, result->houseCusps.value_or(QList<HouseCuspDto>()), &display);
    {
        // The local view model lives in its own block, so it is destroyed as soon as its rows are
        // copied and is not kept across the awaits further down.
        const HouseChartViewModel houseChart;
        for (const HouseCuspPrintRow& row : houseChart.cuspRows())
            book.houseCuspRows.append(toPrintRow(row));
    }
    book.sudarshanaChart = PrintChartImages::renderSudarshanaForPrint(*chart);
    // The Sripati view model is built just for a book that includes this sheet; other books leave
    // the chart and rows unset.
    if (sheets.contains(5)) {
        const SripatiViewModel sripati;
        book.sripatiChart = PrintChartImages::renderSripatiChartForPrint(sripati);
        input->sripatiBhavaRows = sripati.bhavaRows()->items();
        input->sripatiGrahaRows = sripati.grahaRows()->items();
    }

    // Fetched for the print date, so the dasa blocks and narrative follow it and not the present
    // moment used by the base document.
    const PrintTexts texts =
        co_await PrintData::texts(*current.request, metadataOf(current.metadata), settings, printDate);

    // From here on, values set by the horoscope builder are overwritten. The footer becomes the
    // plain profile text, without the date or the product name fallback.
    input->documentType = PrintDocumentType::Book;
    input->footerText = profile.footerText;
    input->ashtakaVarga = result->ashtakaVarga;
    input->planetRows = co_await bookGridRows(result, display);

    // The check trims but the stored value does not: a title of blanks gives the default, while
    // other titles keep their surrounding spaces.
    const QString title = print.title.value_or(QString());
    book.coverTitle = title.trimmed().isEmpty() ? tr("NvString.Book.DefaultTitle") : title;
    const QString subTitle = print.subTitle.value_or(QString());
    book.coverSubTitle = subTitle.trimmed().isEmpty() ? tr("NvString.Book.DefaultSubTitle") : subTitle;
    // Missing and blank address lines are skipped, so the cover shows no gaps between the
    // remaining ones.
    if (print.includeAddress)
        for (const auto& line : {profile.addressLine1, profile.addressLine2, profile.addressLine3,
                                 profile.addressLine4, profile.addressLine5})
            if (line && !line->trimmed().isEmpty())
                book.addressLines.append(*line);
    if (print.showVimsottariDasa)
        book.vimsottariBlocks = texts.vimsottariBook.value_or(QList<DasaPrintBlock>());
    // Keeps at least one block: a setting of 0 or less gives the first block and 3 gives the first
    // three. If fewer blocks exist, mid returns those there are.
    if (print.showYoginiDasa)
        book.yoginiBlocks =
            texts.yogini.value_or(QList<DasaPrintBlock>()).mid(0, std::max(1, print.yoginiDurationYears));
    book.vimsottariTitle = tr("NvString.Print.Page.VimsottariDasa");
    book.yoginiTitle = tr("NvString.Print.Page.YoginiDasa");
    book.narrative = texts.narrative.value_or(QString());
    book.bhavaChart = PrintChartImages::chartPicture(bhava, style, tr("NvString.Option.Divisional.Bhava"),
                                                     natalAscendant, std::nullopt, 400);
    book.bhavaTitle = tr("NvString.Print.Page.BhavaChart");
    book.sudarshanaTitle = tr("NvString.Book.Sudarshana");
    book.bhinnaAshtakaTitle = tr("NvString.Book.BhinnaAshtaka");
    // Seven body names followed by the total make eight labels; the order of the labels is fixed
    // by this list.
    for (const char* body : {"Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa"})
        book.bhinnaAshtakaLabels.append(LocalizationService::getBodyName(QLatin1String(body)));
    book.bhinnaAshtakaLabels.append(tr("NvString.Common.Total"));
    book.sripatiTitle = tr("NvString.Tab.Sripati");
    // The content is moved into the input last, so any further field of the book has to be set
    // above this line.
    input->book = std::move(book);
    co_return input;
}

// Prints one large chart as selected in the view model; without one it falls back to the rasi
// chart in the style from the settings.
QCoro::Task<PrintInputBuilder::Input>
PrintInputBuilder::buildChartPagePrintInput(MainHoroscopeViewModel* vm) {
    // Division, style and first sign are all taken before the horoscope builder can suspend.
    const Option division = vm ? divisionOf(vm->selectedDivision()) : std::nullopt;
    const std::optional<NatalChartStyle> vmStyle =
        vm ? std::optional<NatalChartStyle>(vm->selectedChartStyle()) : std::nullopt;
    const int firstRashiSign = vm ? vm->firstRashiSign() : 0;
    Input input = co_await buildHoroscopePrintInput(vm);
    const auto chart = chartOf(CalculationBoundary::currentResult());
    if (!input || !chart)
        co_return std::nullopt;
    const HoroscopeSettings settings = HoroscopeSettingsStore().load();
    const auto [houses, ascendant] = co_await mapDivision(chart, division, settings.displayCharts);
    input->documentType = PrintDocumentType::ChartPage;
    // A division without a name also falls back to the rasi text. The same string becomes the
    // title inside the picture.
    input->pageTitle = division && division->name ? *division->name : tr("NvString.Option.Divisional.Rashi");
    // The chosen first sign applies to the rasi chart alone. With 5 selected, the rasi chart
    // starts from sign 5, but a D-9 ignores it; 0 means no choice was made.
    const std::optional<int> firstSign =
        vmStyle && firstRashiSign > 0 && !division ? std::optional<int>(firstRashiSign) : std::nullopt;
    input->chartPictures = QList<PrintArt>{PrintChartImages::chartPicture(
        houses, vmStyle.value_or(styleOf(settings)), input->pageTitle, ascendant, firstSign, 600)};
    co_return input;
}

// Builds either dasa page from the current chart. It reads no view model, and returns nothing
// without a request or a Moon.
QCoro::Task<PrintInputBuilder::Input> PrintInputBuilder::buildDasaPrintInput(PrintDocumentType type,
                                                                             DateTime printDate) {
    const CalculationBoundary::Chart current = CalculationBoundary::currentChart();
    const auto chart = chartOf(CalculationBoundary::currentResult());
    if (!current.request || !chart || !hasMoon(*chart))
        co_return std::nullopt;
    const HoroscopeSettings settings = HoroscopeSettingsStore().load();
    const bool yogini = type == PrintDocumentType::YoginiDasa;
    PrintDocumentInput input;
    input.documentType = type;
    input.dasaColumns = yogini ? 4 : 3;
    // Has to come before the next lines, which replace two of its values: a missing name becomes
    // empty instead of N/A, and the birth date takes the localized form.
    applyHeader(input, settings, current, false);
    input.name = current.metadata ? current.metadata->userName.value_or(QString()) : QString();
    input.birthDate = LocalizedDateFormatter::formatDate(current.request->targetDateTime);
    input.dasaTitle =
        yogini ? tr("NvString.Print.Page.YoginiDasa") : tr("NvString.Print.Page.VimsottariDasa");
    input.footerSentence = co_await currentFooterSentence();
    // The blocks are fetched for the print date, while the footer sentence above comes from a
    // separate fetch for the present moment.
    const PrintTexts texts =
        co_await PrintData::texts(*current.request, metadataOf(current.metadata), settings, printDate);
    input.dasaBlocks = yogini ? texts.yogini : texts.vimsottari;
    co_return input;
}

// Copies the table out of the view model before the first await, so nothing touches the pointer
// afterwards. A row without points becomes a row with an empty list.
QCoro::Task<PrintInputBuilder::Input>
PrintInputBuilder::buildAshtakaVargaPrintInput(AshtakaVargaViewModel* vm) {
    if (!vm)
        co_return std::nullopt;
    const std::optional<AshtakaVargaDto> ashtakaVarga = vm->ashtakaVarga();
    QList<AshtakaVargaPrintRow> rows;
    for (const AshtakaVargaTableRow& row : vm->tableRows())
        rows.append(AshtakaVargaPrintRow{row.name, row.points.value_or(QList<int>())});
    Input input = co_await basePrintInput(PrintDocumentType::AshtakaVarga);
    input->ashtakaVarga = ashtakaVarga;
    input->ashtakaVargaRows = std::move(rows);
    co_return input;
}

// The cusp rows are copied before the await, and the header is filled without a place. The chart
// picture is drawn from the settings and not from this view model.
QCoro::Task<PrintInputBuilder::Input> PrintInputBuilder::buildHouseCuspsPrintInput(HouseChartViewModel* vm) {
    if (!vm)
        co_return std::nullopt;
    QList<HouseCuspPrintRow> rows;
    for (const HouseCuspPrintRow& row : vm->cuspRows())
        rows.append(toPrintRow(row));
    const HoroscopeSettings settings = HoroscopeSettingsStore().load();
    PrintDocumentInput input;
    input.documentType = PrintDocumentType::HouseCusps;
    applyHeader(input, settings, CalculationBoundary::currentChart(), false);
    input.houseCuspRows = std::move(rows);
    input.footerSentence = co_await currentFooterSentence();
    input.pageTitle = tr("NvString.Print.Page.BhavaChart");
    input.chartPictures = PrintChartImages::bhavaChartImage(settings);
    co_return input;
}

// Builds both KP documents. There is no await in the body, so the view model and dashboard are
// used without a suspension in between.
QCoro::Task<PrintInputBuilder::Input> PrintInputBuilder::buildKpPrintInput(KpViewModel* vm, bool details) {
    if (!vm)
        co_return std::nullopt;
    PrintDocumentInput input;
    // The details document carries the Kp type too; what sets it apart is the dashboard, the extra
    // lines and the title.
    input.documentType = PrintDocumentType::Kp;
    input.dasaColumns = 3;
    applyHeader(input, HoroscopeSettingsStore().load(), CalculationBoundary::currentChart(), false);
    const KpSectionDashboardViewModel* dashboard = details ? vm->birthDashboard() : vm->activeDashboard();
    // The dashboard fills the input that already holds the header, and a false return means it has
    // nothing to print. The info lines tested below can come from this call.
    if (!dashboard || !dashboard->fillPrintInput(input))
        co_return std::nullopt;
    const Result result = CalculationBoundary::currentResult();
    // The extra lines are added to an existing list, so without one, or without a result, the
    // details document keeps what the dashboard supplied.
    if (details && result && input.kpInfoLines) {
        const PanchangaDto panchanga = result->panchanga.value_or(PanchangaDto());
        // A missing value still prints its label with nothing after the colon, so the number of
        // lines stays the same.
        const auto line = [](const char* key, const std::optional<QString>& value) {
            return tr(key) + QStringLiteral(": ") + value.value_or(QString());
        };
        // A reference into the input, so the lines below follow those from the dashboard; the
        // empty string separates the two groups.
        QList<QString>& lines = *input.kpInfoLines;
        lines.append(QString());
        lines.append(line("NvString.Field.Name", input.name));
        lines.append(line("NvString.Print.Field.BirthDate", input.birthDate.value_or(QString()) +
                                                                QStringLiteral("  ") +
                                                                input.birthTime.value_or(QString())));
        lines.append(
            line("NvString.Main.Reference.Lagna",
                 ChartMapper::getDefaultSignName(result->tathKalaChart.value_or(ChartDto()).ascendantSign)));
        lines.append(line("NvString.Main.Field.Nakshatra", panchanga.nakshatra));
        lines.append(line("NvString.Main.Field.Tithi", panchanga.thithi));
        lines.append(line("NvString.Main.Field.Yoga", panchanga.yoga));
        lines.append(line("NvString.Main.Field.Karana", panchanga.karana));
        lines.append(line("NvString.Main.Field.Hora", panchanga.hora));
        lines.append(line("NvString.Main.Field.Sunrise", panchanga.sunrise));
        lines.append(line("NvString.Main.Field.Sunset", panchanga.sunset));
        input.kpTitle = tr("NvString.Print.Page.KpDetails");
    }
    if (dashboard->kpChart())
        input.kpChart =
            PrintChartImages::renderKpChartForPrint(*dashboard->kpChart(), dashboard->ascendantName(), 1000);
    co_return input;
}

// Works with or without a view model: when none is passed, a temporary one supplies the rows and
// the picture.
QCoro::Task<PrintInputBuilder::Input> PrintInputBuilder::buildSripatiPrintInput(SripatiViewModel* vm) {
    if (!CalculationBoundary::currentResult())
        co_return std::nullopt;
    // Owns the temporary view model; it stays null when the caller passed one, and the caller's
    // object is left untouched.
    std::unique_ptr<SripatiViewModel> own;
    if (!vm) {
        own = std::make_unique<SripatiViewModel>();
        vm = own.get();
    }
    const QList<SripatiBhavaRowDto> bhavaRows = vm->bhavaRows()->items();
    const QList<SripatiGrahaRowDto> grahaRows = vm->grahaRows()->items();
    const PrintArt picture = PrintChartImages::renderSripatiChartForPrint(*vm);
    // Frees the temporary before the coroutine can suspend. After this vm may dangle, so
    // everything needed from it must be copied above.
    own.reset();
    Input input = co_await basePrintInput(PrintDocumentType::Sripati);
    input->sripatiBhavaRows = bhavaRows;
    input->sripatiGrahaRows = grahaRows;
    input->chartPictures = QList<PrintArt>{picture};
    co_return input;
}

// Copies each cell into a plain value before the await, so the document holds no pointers to the
// view model's cells.
QCoro::Task<PrintInputBuilder::Input> PrintInputBuilder::buildSarvatobhadraPrintInput(ChartsViewModel* vm) {
    if (!vm)
        co_return std::nullopt;
    QList<SarvatobhadraCellDto> cells;
    for (const SarvatobhadraCell* cell : vm->sarvatobhadraCells()) {
        SarvatobhadraCellDto dto;
        dto.caption = cell->caption();
        dto.planets = cell->planets();
        dto.background = colorText(cell->background());
        dto.fontSize = cell->fontSize();
        dto.row = cell->row();
        dto.column = cell->column();
        cells.append(dto);
    }
    Input input = co_await basePrintInput(PrintDocumentType::Sarvatobhadra);
    input->sarvatobhadraCells = std::move(cells);
    co_return input;
}

// Needs a chart but no view model. The picture is drawn before the await, from the chart that was
// current at the start.
QCoro::Task<PrintInputBuilder::Input> PrintInputBuilder::buildSudarshanaPrintInput() {
    const auto chart = chartOf(CalculationBoundary::currentResult());
    if (!chart)
        co_return std::nullopt;
    const PrintArt picture = PrintChartImages::renderSudarshanaForPrint(*chart);
    Input input = co_await basePrintInput(PrintDocumentType::Sudarshana);
    input->pageTitle = tr("NvString.Book.Sudarshana");
    input->chartPictures = QList<PrintArt>{picture};
    co_return input;
}

// Gives the rows of the AllBody grid for the division, or an empty list when the tables have no
// grid. The arguments are taken by value and handed on, so the caller need not keep them.
QCoro::Task<QList<TathKalaGridRowDto>> PrintInputBuilder::printGridRows(Result result, Option division) {
    const VargaTables tables = co_await PrintData::tables(std::move(result), std::move(division));
    co_return tables.gridRows ? tables.gridRows->value(MainGridMode::AllBody) : QList<TathKalaGridRowDto>();
}

// Extends the AllBody rows of the rasi chart with the special points the display settings allow,
// sorted by point index.
QCoro::Task<QList<TathKalaGridRowDto>> PrintInputBuilder::bookGridRows(Result result,
                                                                       DisplayChartSettings display) {
    const VargaTables tables = co_await PrintData::tables(result, std::nullopt);
    const auto gridRows = tables.gridRows.value_or(OrderedMap<MainGridMode, QList<TathKalaGridRowDto>>());
    QList<TathKalaGridRowDto> rows = gridRows.value(MainGridMode::AllBody);
    // The highest point index to include. The first setting wins: with showLagnaHora on, indexes
    // 14 to 37 pass even if showUpagraha is off; with showUpagraha alone, 14 to 26; with neither,
    // the limit of 13 lets none through.
    const int limit = display.showLagnaHora ? 37 : display.showUpagraha ? 26 : 13;
    const auto points = result->specialPoints.value_or(OrderedMap<MainGridMode, QList<SpecialPoint>>());
    std::map<int, TathKalaGridRowDto> byIndex; // the first row of each index, in index order
    // The order of the modes decides which row wins for an index that occurs twice: if index 20 is
    // in both Upagraha and SpecialSputa, try_emplace keeps the Upagraha row.
    for (MainGridMode mode :
         {MainGridMode::SpecialLagna, MainGridMode::Upagraha, MainGridMode::SpecialSputa}) {
        const QList<SpecialPoint> modePoints = points.value(mode);
        const QList<TathKalaGridRowDto> modeRows = gridRows.value(mode);
        // Points and rows are matched by position, the index coming from the point and the content
        // from the row. The shorter length bounds the loop, so unequal or missing lists are not
        // read past their end.
        for (qsizetype i = 0; i < std::min(modePoints.size(), modeRows.size()); ++i) {
            const int index = modePoints[i].index;
            if (index > 13 && index <= limit)
                byIndex.try_emplace(index, modeRows[i]);
        }
    }
    // The map iterates by ascending key, so the extra rows follow the bodies in index order and
    // not grouped by mode.
    for (const auto& [index, row] : byIndex)
        rows.append(row);
    co_return rows;
}

// Joins the trimmed profile footer, or the product name when that is blank, with today's date.
// This is the day of the call, not the print date passed to the builders.
QString PrintInputBuilder::printFooterText(const HoroscopeSettings& settings) {
    const QString footer = settings.profileText.footerText.value_or(QString()).trimmed();
    return (footer.isEmpty() ? productName : footer) + QStringLiteral("  •  ") +
           QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Gives nothing without a current request. Otherwise it loads the settings afresh and fetches the
// full set of texts for the present moment to take one sentence from it.
QCoro::Task<std::optional<QString>> PrintInputBuilder::currentFooterSentence() {
    const CalculationBoundary::Chart current = CalculationBoundary::currentChart();
    if (!current.request)
        co_return std::nullopt;
    const PrintTexts texts = co_await PrintData::texts(*current.request, metadataOf(current.metadata),
                                                       HoroscopeSettingsStore().load(), DateTime::now());
    co_return texts.footerSentence;
}

// Writes the alpha first, then red, green and blue, in upper case: opaque red becomes #FFFF0000. A
// missing or invalid colour becomes opaque white.
QString PrintInputBuilder::colorText(const std::optional<QColor>& color) {
    if (!color || !color->isValid())
        return QStringLiteral("#FFFFFFFF");
    return color->name(QColor::HexArgb).toUpper();
}

} // namespace nv::ui
