/*
 * Keeps the health and transit texts current and saves them as one document. A calculated chart, a
 * newly chosen base and a language change without a birth chart lead to updatePredictions, which
 * sets the health text at once and starts a coroutine for the transit text. m_requestSource
 * belongs to the newest request; starting another, or destroying the object, cancels it. After its
 * wait a coroutine checks its own source and the object before it changes anything.
 */
#include "ViewModels/Horoscope/PredictionsViewModel.h"

#include "Core/Async/CancellationToken.h"
#include "Core/Async/FailureText.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/RequestFileSaveMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kit/ExportFile.h"

#include <QDateTime>
#include <QPointer>

namespace nv::ui {

namespace {

// Gives m_transitTask a finished task to hold until the first request replaces it.
QCoro::Task<void> completedTask() {
    co_return;
}

void showStatus(const QString& text) {
    Messenger::instance().send(UpdateStatusBarMessage{text});
}

} // namespace

PredictionsViewModel::PredictionsViewModel(QObject* parent)
    : ViewModelBase(parent)
    , m_transitTask(completedTask()) {
    Messenger::instance().subscribe<ChartCalculatedMessage>(
        this, [this](const ChartCalculatedMessage& message) { receive(message); });
    // The number is what the request carries as its base, and the key is only for looking up the
    // name. The list order matters too, since the first entry becomes the initial selection.
    m_baseOptions = {new PredictionBaseOption(QStringLiteral("NvString.Predictions.Base.Moon"), 2, this),
                     new PredictionBaseOption(QStringLiteral("NvString.Predictions.Base.Lagna"), 13, this),
                     new PredictionBaseOption(QStringLiteral("NvString.Predictions.Base.Sun"), 1, this)};
    // The options are created without a display name, so they are labelled before one is selected
    // and announced.
    relabelOptions();
    // Choosing the first base asks for the latest chart's texts; asking again here sent a request that
    // the second cancelled.
    setSelectedBase(m_baseOptions.first());
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        relabelOptions();
        // With a birth chart, the chart session asks for it again in the new language and its arrival
        // asks for the transit text; asking now as well would ask twice.
        if (!CalculationBoundary::natalRequest())
            updateFromLatest();
    });
}

PredictionsViewModel::~PredictionsViewModel() {
    // An answer still on its way finds its request cancelled and touches nothing of this object.
    if (m_requestSource)
        m_requestSource->cancel();
}

void PredictionsViewModel::setSelectedBase(PredictionBaseOption* option) {
    // Choosing the same option again sends no new request.
    if (m_selectedBase == option)
        return;
    emit propertyChanging(QStringLiteral("SelectedBase"));
    // Has to precede the update, which takes the base number for the request from this field.
    m_selectedBase = option;
    updateFromLatest();
    emit propertyChanged(QStringLiteral("SelectedBase"));
    emit selectedBaseChanged();
}

Command* PredictionsViewModel::exportToDocumentCommand() {
    // Created at the first call and kept, so later callers get the same command.
    if (!m_exportCommand)
        m_exportCommand = new Command([this](const QVariant&) { exportToDocument(); }, {}, this);
    return m_exportCommand;
}

void PredictionsViewModel::updatePredictions(const TathKalaCalculationResult& result) {
    // This text is already in the result and does not depend on the base, so it is set before the
    // check below and waits for no answer. A result without insights clears it.
    setField(m_healthPredictions,
             result.insights ? result.insights->healthReport.value_or(QString()) : QString(),
             "HealthPredictions", &PredictionsViewModel::healthPredictionsChanged);
    if (!m_selectedBase)
        return;
    const CalculationBoundary::Result natal = CalculationBoundary::natalResult();
    // The held birth result wins over the one passed in, which may be for another moment. The
    // choice is made by the result and not by its chart: a held result without a chart sends none.
    // The reference points into `natal` or `result`, so both must last until the request is built.
    const std::optional<ChartDto>& birth = natal ? natal->tathKalaChart : result.tathKalaChart;
    // The transits are those of the present moment the program holds, or of the moment the user chose;
    // the birth chart's own positions would predict nothing.
    const CalculationBoundary::Result moment = CalculationBoundary::momentResult();
    // With neither a birth nor a moment result held, both charts of the request come from
    // `result`.
    const std::optional<ChartDto>& transit = moment ? moment->tathKalaChart : result.tathKalaChart;
    // The charts are copied without their vargas. A missing chart stays missing in the request and
    // does not stop it from being sent.
    TransitReportRequest request{birth ? std::optional(birth->withoutVargas()) : std::nullopt,
                                 transit ? std::optional(transit->withoutVargas()) : std::nullopt,
                                 m_selectedBase->baseId()};
    // The coroutine runs up to its first wait before this assignment. Replacing the task does not
    // end an earlier coroutine; that one leaves by the check on its own source.
    m_transitTask = updateTransitAsync(std::move(request));
}

// The request is taken by value because the coroutine outlives the caller's local.
QCoro::Task<void> PredictionsViewModel::updateTransitAsync(TransitReportRequest request) {
    // Cancelled before the field is overwritten, as the field is the way to reach the earlier
    // source.
    if (m_requestSource)
        m_requestSource->cancel();
    // The local copy stays with this request while m_requestSource moves on to newer ones. If
    // request B starts while A waits, A finds its own source cancelled and B's is untouched.
    const auto source = std::make_shared<CancellationSource>();
    m_requestSource = source;
    // Turns null when the object is destroyed, which `this` would not show after the wait.
    const QPointer<PredictionsViewModel> self(this);

    std::optional<QString> text;
    std::exception_ptr failure;
    try {
        text = co_await CalcServices::current()->calculateTransitReportAsync(std::move(request),
                                                                             source->token());
    } catch (...) {
        // Kept for later so that a failure passes the same check as an answer before it is
        // reported.
        failure = std::current_exception();
    }
    // A superseded request's answer, or its failure, is no longer news.
    if (!self || source->isCancellationRequested())
        co_return;
    if (failure) {
        // A cancellation is not reported. Any other failure goes to the status bar, and the
        // transit text shown before stays.
        if (!FailureText::isCancellation(failure))
            showStatus(LocalizationService::format(QStringLiteral("NvString.Status.TransitPredictionsFailed"),
                                                   FailureText::of(failure)));
        co_return;
    }
    // An answer without text clears the predictions.
    setField(m_transitPredictions, text.value_or(QString()), "TransitPredictions",
             &PredictionsViewModel::transitPredictionsChanged);
}

void PredictionsViewModel::exportToDocument() {
    const QString suggested = QStringLiteral("Horoscope_Predictions_") +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                              QStringLiteral(".txt");
    // The dialog may be answered after this object is gone. The document is composed only when the
    // path arrives, so it holds the texts of that moment, not those of the moment the export was
    // asked for.
    const QPointer<PredictionsViewModel> self(this);
    const RequestFileSaveMessage request(suggested, QStringLiteral("txt"),
                                         [self](const std::optional<QString>& path) {
                                             if (self)
                                                 self->writeDocument(path);
                                         });
    Messenger::instance().send(request);
}

QString PredictionsViewModel::documentText() const {
    const auto heading = [](const char* key) {
        return LocalizationService::getString(QString::fromLatin1(key));
    };
    // The empty strings become blank lines between the sections. A prediction not yet received
    // leaves an empty line under its heading, so the layout stays the same.
    QStringList lines{heading("NvString.Main.Section.Predictions"),
                      QStringLiteral("====================="),
                      QString(),
                      heading("NvString.Main.Section.TransitPredictions"),
                      QStringLiteral("-------------------"),
                      m_transitPredictions,
                      QString(),
                      heading("NvString.Main.Section.HealthPredictions"),
                      QStringLiteral("------------------"),
                      m_healthPredictions};
    // The join puts line feeds only between entries; the last line gets its own here.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void PredictionsViewModel::writeDocument(const std::optional<QString>& path) const {
    // No path means no file was chosen, and nothing is written.
    if (!path || path->isEmpty())
        return;
    ExportFile::writeAndReport(*path, documentText());
}

void PredictionsViewModel::receive(const ChartCalculatedMessage& message) {
    // A message without a result leaves both texts and a running request as they are.
    if (message.result)
        updatePredictions(*message.result);
}

void PredictionsViewModel::updateFromLatest() {
    // Before the first calculation there is no result, so choosing a base then only stores the
    // choice.
    if (const CalculationBoundary::Result latest = CalculationBoundary::lastResult())
        updatePredictions(*latest);
}

void PredictionsViewModel::relabelOptions() {
    // The keys never change, so the names can be looked up again after each language change.
    // std::as_const keeps the loop from detaching the shared list.
    for (PredictionBaseOption* option : std::as_const(m_baseOptions))
        option->setDisplayName(LocalizationService::getString(option->key()));
}

} // namespace nv::ui
