/*
 * Keeps a girl and a boy, asks the server for their match and turns the answer into charts,
 * details, dosha rows and kuta cards. A chart message, a file pair, the default pair or a language
 * switch leads to startRecalculation; the coroutine behind it cancels the run before it, waits for
 * the answer and hands it to applyCalculation only if the pair is still the same. Houses and cards
 * are then derived from the stored result, so a division or filter change reworks them without a
 * new match. Failures end as status bar messages and leave the shown match in place.
 */
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"

#include "Core/Async/FailureText.h"
#include "Core/Text/DateFormat.h"
#include "Models/Messages/NavigateToModuleMessage.h"
#include "Models/Messages/OpenChartInHoroscopeMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/MarriageCalculationRequest.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Marriage/KutaFamilyBuilder.h"
#include "Services/Marriage/MarriagePersonDetailsBuilder.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Marriage/KutaFamilyViewModel.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>

namespace nv::ui {

namespace {

// Also opens the messages of missingPart, so the status bar names the call whose answer fell
// short.
const QString marriagePath = QStringLiteral("/api/v1/marriage");
constexpr qsizetype firstColumnSize = 10;

// Gives the two task members a finished task to hold until a real run or load replaces it.
QCoro::Task<void> completed() {
    co_return;
}

QString text(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// A missing value, an empty one and one of spaces only all count as blank.
bool isBlank(const std::optional<QString>& value) {
    return !value || value->trimmed().isEmpty();
}

// Works on its own copy, so the sender's request keeps whatever flag it had.
TathKalaCalculationRequest natal(TathKalaCalculationRequest request) {
    request.isNatal = true;
    return request;
}

// The date and time, the place when there is one, and the server's nakshatra:
// "1992-05-15 09:30:00 • Colombo • Rohini".
QString birthSummary(const TathKalaCalculationRequest& request,
                     const std::optional<HoroscopeFileMetadata>& metadata,
                     const TathKalaCalculationResult& result) {
    // The panchanga is read without a check; missingPart has to have passed the result first.
    const QString bullet = QStringLiteral(" • ");
    const DateTime& moment = request.targetDateTime;
    QString summary = DateFormat::format(moment.date(), moment.time(), moment.fractionTicks(),
                                         u"yyyy-MM-dd HH:mm:ss", LocalizationService::currentLocale());
    if (metadata && !isBlank(metadata->placeE))
        summary += bullet + *metadata->placeE;
    return summary + bullet + result.panchanga->nakshatra.value_or(QString());
}

// What an answer must hold to be shown: both charts with their panchanga.
std::optional<QString> missingPart(const MarriageCalculationResult& result) {
    // The girl is tested first, so when both answers are incomplete the message speaks of her
    // alone.
    const auto incomplete = [](const std::optional<TathKalaCalculationResult>& person) {
        return !person || !person->tathKalaChart || !person->panchanga;
    };
    if (incomplete(result.girl))
        return marriagePath + QStringLiteral(": the answer holds no chart or panchanga of the girl");
    if (incomplete(result.boy))
        return marriagePath + QStringLiteral(": the answer holds no chart or panchanga of the boy");
    return std::nullopt;
}

HoroscopeFileMetadata person(const char* name, bool isMale) {
    HoroscopeFileMetadata metadata;
    metadata.userName = QString::fromLatin1(name);
    metadata.isMale = isMale;
    metadata.country = QStringLiteral("Sri Lanka");
    metadata.prov = QString();
    metadata.placeE = QStringLiteral("Colombo");
    metadata.placeS = QString();
    metadata.info = QString();
    return metadata;
}

// The result of fromParts is dereferenced unchecked, so the parts must form a real date and time.
// The time zone is given in hours: 5.5 stands for 5 hours 30 minutes.
TathKalaCalculationRequest colomboBirth(int year, int month, int day, int hour, int minute) {
    TathKalaCalculationRequest request;
    request.targetDateTime = *DateTime::fromParts(year, month, day, hour, minute, 0);
    request.temporaryLatitude = 6.9271;
    request.temporaryLongitude = 79.8612;
    request.timeZoneDifference = 5.5;
    request.sunriseFlags = 0;
    request.isNatal = true;
    return request;
}

} // namespace

// Both tasks start out finished because the body already replaces the first one: the default pair
// begins a run before the constructor returns.
MarriageWorkspaceViewModel::MarriageWorkspaceViewModel(QObject* parent)
    : ViewModelBase(parent)
    , m_latestRecalculation(completed())
    , m_pendingHouses(completed()) {
    // The guard keeps an exception thrown while taking the chart from travelling back into the
    // messenger and the module that sent it.
    Messenger::instance().subscribe<SendChartToMarriageMessage>(
        this, [this](const SendChartToMarriageMessage& m) { guarded([&] { receive(m); }); });
    // The server writes its texts in the language of the request, so a switch needs the match again.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            [this] { startRecalculation(); });
    // Comes last because it starts work at once: a QCoro task runs up to its first wait as soon as
    // it is called.
    applyDualData(defaultPair());
}

// A run still waiting when the model goes resumes into a guarded pointer and ends there.
MarriageWorkspaceViewModel::~MarriageWorkspaceViewModel() = default;

// The selected index points into this list, so the order is part of the contract: index 1 means
// Navamsa wherever an index is set or kept. The list is built on the first call.
const QList<NatalChartDivisionOption>& MarriageWorkspaceViewModel::chartDivisions() {
    static const QList<NatalChartDivisionOption> divisions{
        {QStringLiteral("Rashi (D-1)"), 1},        {QStringLiteral("Navamsa (D-9)"), 9},
        {QStringLiteral("Saptamsa (D-7)"), 7},     {QStringLiteral("Drekkana (D-3)"), 3},
        {QStringLiteral("Dwadasamsa (D-12)"), 12}, {QStringLiteral("Trimsamsa (D-30)"), 30},
    };
    return divisions;
}

MarriageFileResult MarriageWorkspaceViewModel::defaultPair() {
    return {colomboBirth(1992, 5, 15, 9, 30), person("Bride", false), colomboBirth(1990, 8, 22, 14, 15),
            person("Groom", true)};
}

// Runs the work at once, which is why callers may capture locals by reference. Only exceptions
// derived from std::exception are turned into a status message; others pass through. Nothing is
// rolled back: fields the work stored before it threw keep their new values.
void MarriageWorkspaceViewModel::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Messenger::instance().send(UpdateStatusBarMessage{LocalizationService::format(
            QStringLiteral("NvString.Status.Error"), QString::fromUtf8(e.what()))});
    }
}

// ---- persons ----

void MarriageWorkspaceViewModel::setPerson(MarriagePersonTarget target,
                                           const TathKalaCalculationRequest& request,
                                           std::optional<HoroscopeFileMetadata> metadata, QString name) {
    // The name is stored last, so a listener to namesChanged already finds the new request and
    // metadata. The results and charts of the previous match are not cleared here; they stay until
    // a new answer is applied. Callers must start the recalculation themselves.
    if (target == MarriagePersonTarget::Girl) {
        setField(m_girlRequest, std::optional(natal(request)), "GirlRequest");
        setField(m_girlMetadata, std::move(metadata), "GirlMetadata");
        setField(m_girlName, std::move(name), "GirlName", &MarriageWorkspaceViewModel::namesChanged);
    } else {
        setField(m_boyRequest, std::optional(natal(request)), "BoyRequest");
        setField(m_boyMetadata, std::move(metadata), "BoyMetadata");
        setField(m_boyName, std::move(name), "BoyName", &MarriageWorkspaceViewModel::namesChanged);
    }
}

void MarriageWorkspaceViewModel::receive(const SendChartToMarriageMessage& message) {
    const bool girl = message.target == MarriagePersonTarget::Girl;
    // An empty name stays empty; only a missing one takes the default.
    QString name;
    if (message.metadata && message.metadata->userName)
        name = *message.metadata->userName;
    else
        name = text(girl ? "NvString.Marriage.Girl" : "NvString.Marriage.Boy");
    setPerson(message.target, message.request, message.metadata, std::move(name));
    startRecalculation();
}

void MarriageWorkspaceViewModel::applyDualData(const MarriageFileResult& data) {
    // Stricter than receive: a name of spaces only takes the default here, while receive keeps it
    // as sent.
    const auto nameOf = [](const HoroscopeFileMetadata& metadata, const char* fallbackKey) {
        return isBlank(metadata.userName) ? text(fallbackKey) : *metadata.userName;
    };
    setPerson(MarriagePersonTarget::Girl, data.girlRequest, data.girlMetadata,
              nameOf(data.girlMetadata, "NvString.Marriage.Girl"));
    setPerson(MarriagePersonTarget::Boy, data.boyRequest, data.boyMetadata,
              nameOf(data.boyMetadata, "NvString.Marriage.Boy"));
    // Started once, after both persons are in place, so no request goes out that mixes the new
    // girl with the old boy.
    startRecalculation();
}

// Replacing the stored task does not stop the run it belonged to. The older run is ended by the
// cancellation in recalculateAsync and by the checks it makes after its wait.
void MarriageWorkspaceViewModel::startRecalculation() {
    m_latestRecalculation = recalculateAsync();
}

// ---- the matching run ----

QCoro::Task<void> MarriageWorkspaceViewModel::recalculateAsync() {
    // A match needs both persons; with one missing, the run ends before it cancels anything or
    // raises the flag.
    if (!m_girlRequest || !m_boyRequest)
        co_return;
    if (m_source)
        m_source->cancel();
    // The local pointer stays with this run while m_source moves on to the next one. Comparing the
    // two after the wait tells whether this run is still the latest.
    const auto source = std::make_shared<CancellationSource>();
    m_source = source;
    // A copy of the pair as it is now; it is compared with the members after the wait to see
    // whether the answer still fits.
    MarriageCalculationRequest request;
    request.girl = m_girlRequest;
    request.boy = m_boyRequest;
    // Loaded anew for each run, so settings saved since the last match count in this one.
    request.settings = std::make_shared<const HoroscopeSettings>(HoroscopeSettingsStore().load());
    setIsCalculating(true);

    // Taken before the wait, because the model may be destroyed during it. The locals live in the
    // coroutine's own frame and survive that; the members do not.
    const QPointer<MarriageWorkspaceViewModel> self(this);
    std::optional<MarriageCalculationResult> result;
    // The exception is kept rather than handled in the catch block, so success and failure both
    // pass through the same checks for a lost model and for the calculating flag.
    std::exception_ptr failure;
    try {
        // The local shared pointer keeps this service alive through the wait, even if the current
        // one is exchanged meanwhile.
        const std::shared_ptr<ICalcService> service = CalcServices::current();
        result =
            co_await service->postAsync<MarriageCalculationResult>(marriagePath, request, source->token());
    } catch (...) {
        failure = std::current_exception();
    }
    // Must stand before the first use of a member after the wait, m_source included.
    if (!self)
        co_return;
    // A superseded run leaves the flag to the newer one.
    if (m_source == source)
        setIsCalculating(false);
    // A cancelled run ends silently, since a newer one has taken over. Other failures are
    // reported, and nothing of the old match is touched.
    if (failure) {
        // The names of the new pair are already on screen over the last match: say why it stays.
        if (!FailureText::isCancellation(failure) && !source->isCancellationRequested())
            reportFailure(FailureText::of(failure));
        co_return;
    }
    // The answer may have waited for this thread while a newer run started.
    if (source->isCancellationRequested() || request.girl != m_girlRequest || request.boy != m_boyRequest)
        co_return;
    // With no failure the result is set, so it can be dereferenced. This test has to come before
    // applyCalculation, which reads both charts and panchangas unchecked.
    if (const std::optional<QString> missing = missingPart(*result)) {
        reportFailure(*missing);
        co_return;
    }
    // Nothing awaits this task, so an exception leaving it here would go unseen; the guard brings
    // it to the status bar.
    guarded([&] { applyCalculation(*result); });
}

void MarriageWorkspaceViewModel::reportFailure(const QString& message) {
    Messenger::instance().send(UpdateStatusBarMessage{
        LocalizationService::format(QStringLiteral("NvString.Main.Status.CalculationFailed"), message)});
}

void MarriageWorkspaceViewModel::setIsCalculating(bool value) {
    setField(m_isCalculating, value, "IsCalculating", &MarriageWorkspaceViewModel::isCalculatingChanged);
}

// Requires an answer that passed missingPart and both requests set. The order matters: results
// before the charts that point into them, charts before the houses, and the kuta result before its
// cards.
void MarriageWorkspaceViewModel::applyCalculation(const MarriageCalculationResult& result) {
    setField(m_girlResult, std::make_shared<const TathKalaCalculationResult>(*result.girl), "GirlResult");
    setField(m_boyResult, std::make_shared<const TathKalaCalculationResult>(*result.boy), "BoyResult");
    // Each chart is one object inside its result: the divisional store keeps positions per chart object.
    setField(m_girlChart, Chart(m_girlResult, &*m_girlResult->tathKalaChart), "GirlChartDto");
    // The pointer shares ownership with the result but points at the chart inside it. Whoever
    // holds the chart therefore keeps the whole result alive, and no second chart object comes
    // into being.
    setField(m_boyChart, Chart(m_boyResult, &*m_boyResult->tathKalaChart), "BoyChartDto");

    setField(m_girlBirthSummary, birthSummary(*m_girlRequest, m_girlMetadata, *m_girlResult),
             "GirlBirthSummary", &MarriageWorkspaceViewModel::birthSummariesChanged);
    setField(m_boyBirthSummary, birthSummary(*m_boyRequest, m_boyMetadata, *m_boyResult), "BoyBirthSummary",
             &MarriageWorkspaceViewModel::birthSummariesChanged);

    // May finish later than this method: when the selected division has to be loaded first, the
    // old houses remain past resultChanged, and housesChanged announces the new ones.
    updateChartHouses();

    setField(m_girlDetails,
             std::optional(MarriagePersonDetailsBuilder::build(m_girlName, *m_girlRequest, m_girlMetadata,
                                                               *m_girlResult)),
             "GirlDetails");
    setField(m_boyDetails,
             std::optional(
                 MarriagePersonDetailsBuilder::build(m_boyName, *m_boyRequest, m_boyMetadata, *m_boyResult)),
             "BoyDetails");

    setField(m_kutaResult, result.kuta, "KutaResult");
    updateDisplayedKutas();

    // The rows are derived from the result just stored. An answer without this part empties them,
    // so no rows of the previous pair stay behind.
    setField(m_kujaDoshaResult, result.kujaDosha, "KujaDoshaResult");
    setField(m_kujaDoshaRows,
             m_kujaDoshaResult ? KujaDoshaReferenceRowDto::build(*m_kujaDoshaResult)
                               : QList<KujaDoshaReferenceRowDto>(),
             "KujaDoshaRows");

    setField(m_vishaKanyaResult, result.vishaKanya, "VishaKanyaResult");
    setField(m_analysisReport, result.analysis, "AnalysisReport");
    // A missing period list becomes an empty one, which also clears the periods of the previous
    // pair.
    setField(m_girlDasaPeriods, result.girlDasa.value_or(QList<DasaPeriodDto>()), "GirlDasaPeriods");
    setField(m_boyDasaPeriods, result.boyDasa.value_or(QList<DasaPeriodDto>()), "BoyDasaPeriods");
    emit resultChanged();
}

// ---- charts ----

NatalChartDivisionOption MarriageWorkspaceViewModel::selectedDivision() const {
    // An index outside the list falls to the nearest end: -1 gives entry 0, Rashi, and 9 gives
    // entry 5, Trimsamsa.
    const QList<NatalChartDivisionOption>& divisions = chartDivisions();
    return divisions.at(std::clamp<qsizetype>(m_selectedChartDivisionIndex, 0, divisions.size() - 1));
}

void MarriageWorkspaceViewModel::setSelectedChartDivisionIndex(int index) {
    // Compares the index as given, not the clamped one. Going from 5 to 9 still sends the signals,
    // though both draw the Trimsamsa.
    if (index == m_selectedChartDivisionIndex)
        return;
    emit propertyChanging(QStringLiteral("SelectedChartDivisionIndex"));
    m_selectedChartDivisionIndex = index;
    // Guarded so that a failed mapping still lets the change signals below go out for the index
    // already stored.
    guarded([this] { updateChartHouses(); });
    emit propertyChanged(QStringLiteral("SelectedChartDivisionIndex"));
    emit selectedChartDivisionIndexChanged();
}

// The answer carries the rasi charts; another division's positions are asked of the divisional store
// and mapped when they arrive. Until then the houses stay as they were.
void MarriageWorkspaceViewModel::updateChartHouses() {
    // Before the first match there is nothing to map. The chosen index is kept and used when
    // applyCalculation calls this method.
    if (!m_girlResult || !m_boyResult)
        return;
    const NatalChartDivisionOption option = selectedDivision();
    // Both asked before either is awaited, so the two fetches run side by side.
    const bool girlReady = VargaStore::ready(m_girlChart, option);
    const bool boyReady = VargaStore::ready(m_boyChart, option);
    // The answers are kept in two variables because a direct && of the calls would skip the boy's
    // whenever the girl's chart is not ready.
    if (girlReady && boyReady)
        mapHouses(m_girlChart, m_boyChart, option);
    else
        m_pendingHouses = mapWhenLoadedAsync(m_girlChart, m_boyChart, option);
}

// The arguments are taken by value so that they are copied into the coroutine's frame; references
// could dangle once the caller returns at the first wait. The shared pointers also keep both
// charts alive while a newer match replaces them.
QCoro::Task<void> MarriageWorkspaceViewModel::mapWhenLoadedAsync(Chart girl, Chart boy,
                                                                 NatalChartDivisionOption option) {
    // Charts are later compared by pointer, and each applied match makes new chart objects, so a
    // load begun for an earlier match is dropped. So is one for Navamsa if Saptamsa has been
    // chosen meanwhile.
    const QPointer<MarriageWorkspaceViewModel> self(this);
    try {
        co_await VargaStore::ensureAsync(girl, option);
        co_await VargaStore::ensureAsync(boy, option);
    } catch (...) {
        // The store reports its own failures in the status bar; the houses stay as they are.
        co_return;
    }
    // Only for the charts and division still shown.
    if (!self || girl != m_girlChart || boy != m_boyChart || !(option == selectedDivision()))
        co_return;
    guarded([&] { mapHouses(girl, boy, option); });
}

// Expects the positions of this division to be in the store for both charts; callers check with
// ready or wait with ensureAsync first.
void MarriageWorkspaceViewModel::mapHouses(const Chart& girl, const Chart& boy,
                                           const NatalChartDivisionOption& option) {
    // Everything is computed before anything is stored, so a failure leaves the old houses whole.
    const int girlFirst = ChartMapper::mapToDivisionalChart(girl, option)->ascendantSign;
    const int boyFirst = ChartMapper::mapToDivisionalChart(boy, option)->ascendantSign;
    QList<NatalChartHouse> girlHouses = ChartMapper::mapToHouses(girl, option, nullptr);
    QList<NatalChartHouse> boyHouses = ChartMapper::mapToHouses(boy, option, nullptr);
    // The four fields are stored one after another and housesChanged follows once, after the last,
    // so its listeners see houses and first signs that belong together.
    bool changed = setField(m_girlFirstSign, girlFirst, "GirlFirstSign");
    // setField stands left of the || so that it runs each time. The other way round, a change in
    // an earlier field would keep the later ones from being stored.
    changed = setField(m_boyFirstSign, boyFirst, "BoyFirstSign") || changed;
    changed = setField(m_girlHouses, std::move(girlHouses), "GirlHouses") || changed;
    changed = setField(m_boyHouses, std::move(boyHouses), "BoyHouses") || changed;
    if (changed)
        emit housesChanged();
}

// ---- kuta family cards ----

void MarriageWorkspaceViewModel::updateDisplayedKutas() {
    // Collected before the columns are overwritten: these cards are still needed to read their
    // expanded state and to be deleted at the end.
    const QList<KutaFamilyViewModel*> previous = m_kutaFamiliesCol1 + m_kutaFamiliesCol2;
    for (const KutaFamilyViewModel* card : previous)
        m_expandedByKey.insert(card->key(), card->isExpanded());

    // Stays empty without a kuta result, so the columns are cleared by the same path that fills
    // them.
    QList<KutaFamilyViewModel*> cards;
    if (m_kutaResult) {
        // A result without ordered items is treated as one with an empty list.
        const QList<KutaFamilyDto> families = KutaFamilyBuilder::build(
            m_kutaResult->orderedItems.value_or(QList<std::optional<KutaMatchItemDto>>()));
        for (const KutaFamilyDto& family : families) {
            // The model is the parent and so owns the card. A family seen before opens as it was
            // last left; an unknown key starts collapsed.
            auto* card = new KutaFamilyViewModel(
                family, m_expandedByKey.value(KutaFamilyViewModel::keyOf(family), false), this);
            // Opening or closing one card can change how many variants are hidden, so the line
            // over all cards is worked out again. Connected after construction, it does not hear
            // signals the card's constructor sends.
            connect(card, &ViewModelBase::propertyChanged, this, [this](const QString& name) {
                if (name == QLatin1String("IsExpanded"))
                    updateHiddenVariantsText();
            });
            cards.append(card);
        }
    }
    // Thirteen cards split into ten and three; ten or fewer leave the second column empty.
    setField(m_kutaFamiliesCol1, cards.mid(0, firstColumnSize), "KutaFamiliesCol1");
    setField(m_kutaFamiliesCol2,
             cards.size() > firstColumnSize ? cards.mid(firstColumnSize) : QList<KutaFamilyViewModel*>(),
             "KutaFamiliesCol2");
    emit kutaFamiliesChanged();
    // The old cards go only after the new columns have been announced, and then through the event
    // loop, so a view still holding them while it handles the signals does not touch deleted
    // objects.
    for (KutaFamilyViewModel* card : previous)
        card->deleteLater();

    // Without a result the line is blank rather than a count of zero kutas, so the filter step,
    // which would write that count, is skipped.
    if (!m_kutaResult) {
        setField(m_hiddenVariantsText, QString(), "HiddenVariantsText",
                 &MarriageWorkspaceViewModel::hiddenVariantsTextChanged);
        return;
    }
    // The new cards have not been given the current filters yet; this hands them over and writes
    // the count line.
    applyKutaFilters();
}

// Both filters are set before the card refreshes, so each card rebuilds its rows against the
// complete state. The count comes after the loop because it depends on what every card now hides.
void MarriageWorkspaceViewModel::applyKutaFilters() {
    for (KutaFamilyViewModel* card : m_kutaFamiliesCol1 + m_kutaFamiliesCol2) {
        card->setTraditionFilter(m_traditionFilter);
        card->setShowAllVariants(m_showAllVariants);
        card->refresh();
    }
    updateHiddenVariantsText();
}

// Counts afresh over both columns instead of adjusting a running total. With 12 cards, of which
// two hide 2 and 3 variants, the text gets 12 and 5; with nothing hidden it gets only the 12.
void MarriageWorkspaceViewModel::updateHiddenVariantsText() {
    const QList<KutaFamilyViewModel*> cards = m_kutaFamiliesCol1 + m_kutaFamiliesCol2;
    int hidden = 0;
    for (const KutaFamilyViewModel* card : cards)
        hidden += card->hiddenCount();
    const QString line =
        hidden > 0 ? LocalizationService::format(QStringLiteral("NvString.Marriage.KutaCountHidden"),
                                                 int(cards.size()), hidden)
                   : LocalizationService::format(QStringLiteral("NvString.Marriage.KutaCountAll"),
                                                 int(cards.size()));
    setField(m_hiddenVariantsText, line, "HiddenVariantsText",
             &MarriageWorkspaceViewModel::hiddenVariantsTextChanged);
}

// ---- display state ----

void MarriageWorkspaceViewModel::setShowAllVariants(bool value) {
    if (value == m_showAllVariants)
        return;
    // Changing goes out while the getter still returns the old value. The cards are filtered
    // before the two closing signals, so their listeners find the rows up to date.
    emit propertyChanging(QStringLiteral("ShowAllVariants"));
    m_showAllVariants = value;
    applyKutaFilters();
    emit propertyChanged(QStringLiteral("ShowAllVariants"));
    emit showAllVariantsChanged();
}

void MarriageWorkspaceViewModel::setTraditionFilter(std::optional<KutaTradition> value) {
    // Both is stored as no filter, so there is a single form of that state and isTraditionBoth
    // need only test for an empty value. Choosing Both while no filter is set ends at the
    // comparison below.
    if (value == KutaTradition::Both)
        value.reset();
    if (value == m_traditionFilter)
        return;
    emit propertyChanging(QStringLiteral("TraditionFilter"));
    m_traditionFilter = value;
    // The three flags are computed from the filter and have no field of their own, so they must be
    // announced by hand. These signals go out before the cards are filtered; only the closing
    // propertyChanged tells that the rows follow the new tradition.
    for (const char* name : {"IsTraditionBoth", "IsTraditionSriLankan", "IsTraditionIndian"})
        notifyChanged(name);
    emit traditionFilterChanged();
    applyKutaFilters();
    emit propertyChanged(QStringLiteral("TraditionFilter"));
}

// Switches the view only; the match is not asked for again. The boy's setter shares the same
// signal, so a listener has to read both flags.
void MarriageWorkspaceViewModel::setIsGirlDetailsShown(bool value) {
    setField(m_isGirlDetailsShown, value, "IsGirlDetailsShown",
             &MarriageWorkspaceViewModel::detailsShownChanged);
}

void MarriageWorkspaceViewModel::setIsBoyDetailsShown(bool value) {
    setField(m_isBoyDetailsShown, value, "IsBoyDetailsShown",
             &MarriageWorkspaceViewModel::detailsShownChanged);
}

// ---- commands ----

void MarriageWorkspaceViewModel::selectTradition(const QString& value) {
    if (value == QLatin1String("SL"))
        setTraditionFilter(KutaTradition::SriLankan);
    else if (value == QLatin1String("IN"))
        setTraditionFilter(KutaTradition::Indian);
    else
        setTraditionFilter(std::nullopt);
}

void MarriageWorkspaceViewModel::setShowAllVariantsText(const QString& value) {
    setShowAllVariants(value == QLatin1String("all"));
}

void MarriageWorkspaceViewModel::showGirlChart(const QString& value) {
    setIsGirlDetailsShown(value == QLatin1String("details"));
}

void MarriageWorkspaceViewModel::showBoyChart(const QString& value) {
    setIsBoyDetailsShown(value == QLatin1String("details"));
}

std::optional<SendChartToMarriageMessage>
MarriageWorkspaceViewModel::currentChartMessage(MarriagePersonTarget target) {
    // Only reads the current chart and builds the message; sending it or passing it to receive is
    // left to the caller.
    const CalculationBoundary::Chart chart = CalculationBoundary::currentChart();
    if (!chart.request)
        return std::nullopt;
    SendChartToMarriageMessage message;
    message.target = target;
    message.request = *chart.request;
    // Left unset when the chart has none, which makes receive fall back to the translated default
    // name.
    if (chart.metadata)
        message.metadata = *chart.metadata;
    return message;
}

void MarriageWorkspaceViewModel::importCurrentChart(MarriagePersonTarget target) {
    // Straight to this model, not through the messenger: the module stays on screen.
    if (const auto message = currentChartMessage(target))
        receive(*message);
}

void MarriageWorkspaceViewModel::importCurrentChartAsGirl() {
    importCurrentChart(MarriagePersonTarget::Girl);
}

void MarriageWorkspaceViewModel::importCurrentChartAsBoy() {
    importCurrentChart(MarriagePersonTarget::Boy);
}

void MarriageWorkspaceViewModel::openInHoroscope(const std::optional<TathKalaCalculationRequest>& request,
                                                 const std::optional<HoroscopeFileMetadata>& metadata) {
    if (!request)
        return;
    // The chart is sent ahead of the navigation message, so that it comes first for receivers
    // served in that order. Missing metadata is replaced by an empty record, and the request
    // carries the natal flag setPerson gave it.
    Messenger::instance().send(
        OpenChartInHoroscopeMessage{*request, metadata.value_or(HoroscopeFileMetadata())});
    Messenger::instance().send(NavigateToModuleMessage{AppModule::Horoscope});
}

void MarriageWorkspaceViewModel::openGirlInHoroscope() {
    openInHoroscope(m_girlRequest, m_girlMetadata);
}

void MarriageWorkspaceViewModel::openBoyInHoroscope() {
    openInHoroscope(m_boyRequest, m_boyMetadata);
}

namespace {

// The slot is a reference to the member pointer, so the command made on the first call is kept
// there and returned from then on; the function passed on later calls is dropped. The owner is the
// command's parent and deletes it, so the captured model outlives its commands.
Command* lazy(Command*& slot, QObject* owner, std::function<void(const QVariant&)> run) {
    if (!slot)
        slot = new Command(std::move(run), {}, owner);
    return slot;
}

} // namespace

Command* MarriageWorkspaceViewModel::selectTraditionCommand() {
    // A command run without a parameter gives an empty text, which selectTradition takes as
    // clearing the filter.
    return lazy(m_selectTradition, this, [this](const QVariant& p) { selectTradition(p.toString()); });
}
Command* MarriageWorkspaceViewModel::setShowAllVariantsCommand() {
    // Here an empty parameter means the default variants, since only "all" turns the rest on.
    return lazy(m_setShowAllVariants, this,
                [this](const QVariant& p) { setShowAllVariantsText(p.toString()); });
}
Command* MarriageWorkspaceViewModel::showGirlChartCommand() {
    // An empty parameter brings back the chart, as does any text other than "details".
    return lazy(m_showGirlChart, this, [this](const QVariant& p) { showGirlChart(p.toString()); });
}
Command* MarriageWorkspaceViewModel::showBoyChartCommand() {
    return lazy(m_showBoyChart, this, [this](const QVariant& p) { showBoyChart(p.toString()); });
}
Command* MarriageWorkspaceViewModel::importCurrentChartAsGirlCommand() {
    // The parameter is ignored: the person is fixed by the command, and the chart is looked up
    // when it runs, not when it is created.
    return lazy(m_importGirl, this, [this](const QVariant&) { importCurrentChartAsGirl(); });
}
Command* MarriageWorkspaceViewModel::importCurrentChartAsBoyCommand() {
    return lazy(m_importBoy, this, [this](const QVariant&) { importCurrentChartAsBoy(); });
}
Command* MarriageWorkspaceViewModel::openGirlInHoroscopeCommand() {
    return lazy(m_openGirl, this, [this](const QVariant&) { openGirlInHoroscope(); });
}
Command* MarriageWorkspaceViewModel::openBoyInHoroscopeCommand() {
    return lazy(m_openBoy, this, [this](const QVariant&) { openBoyInHoroscope(); });
}

} // namespace nv::ui
