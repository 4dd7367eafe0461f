/*
 * Sends the current text for analysis and publishes the rows that come back. The constructor, a
 * changed text, a language switch and the analyse command all lead to analyze, which hands the
 * request to one shared runner. Clearing goes through setInputText, so an empty text is sent like
 * any other.
 */
#include "ViewModels/Sound/SoundYoniWorkspaceViewModel.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Kit/Command.h"

namespace nv::ui {

// "[ශ්‍රී ලංකාව] නෙරිවේල් ජ්‍යොතිෂය", written out so that the joiners of ශ්‍රී and ජ්‍යො cannot be lost
// by an editor.
const QString SoundYoniWorkspaceViewModel::sampleText = QString::fromUtf16(
    u"[\u0DC1\u0DCA\u200D\u0DBB\u0DD3 \u0DBD\u0D82\u0D9A\u0DCF\u0DC0] "
    u"\u0DB1\u0DD9\u0DBB\u0DD2\u0DC0\u0DDA\u0DBD\u0DCA "
    u"\u0DA2\u0DCA\u200D\u0DBA\u0DDC\u0DAD\u0DD2\u0DC2\u0DBA");

SoundYoniWorkspaceViewModel::SoundYoniWorkspaceViewModel(QObject* parent)
    : ViewModelBase(parent)
    , m_inputText(sampleText) {
    analyze();
    // The server names the yonis in the language of the request, so a switch asks again.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] { analyze(); });
}

void SoundYoniWorkspaceViewModel::setInputText(const QString& value) {
    // Setting an equal text sends no request; the analyse command is the way to ask again for the
    // same text.
    if (m_inputText == value)
        return;
    emit propertyChanging(QStringLiteral("InputText"));
    m_inputText = value;
    // Must follow the assignment, because analyze copies the member as it stands.
    analyze();
    emit propertyChanged(QStringLiteral("InputText"));
    emit inputTextChanged();
}

void SoundYoniWorkspaceViewModel::analyze() {
    // The request works on this copy, so typing while it is under way cannot change what was sent.
    const QString text = m_inputText;
    // The first callback only words a failure and the last one applies a reply. The rows are
    // replaced nowhere else, so a failed request leaves the previous rows in place.
    m_latest = m_run.start<QList<SoundYoniItemDto>>(
        this,
        [](const QString& failure) {
            return LocalizationService::format(QStringLiteral("NvString.Status.SoundYoniFailed"), failure);
        },
        [text](ICalcService& service, CancellationToken token) {
            return service.analyzeSoundYoniAsync(text, std::move(token));
        },
        [this](QList<SoundYoniItemDto> reply) {
            emit propertyChanging(QStringLiteral("Results"));
            m_results = std::move(reply);
            emit propertyChanged(QStringLiteral("Results"));
            emit resultsChanged();
        });
}

Command* SoundYoniWorkspaceViewModel::analyzeCommand() {
    // Made on first use and owned by this view model, like the clear command below.
    if (!m_analyzeCommand)
        m_analyzeCommand = new Command([this](const QVariant&) { analyze(); }, {}, this);
    return m_analyzeCommand;
}

Command* SoundYoniWorkspaceViewModel::clearTextCommand() {
    if (!m_clearCommand)
        m_clearCommand = new Command([this](const QVariant&) { clearText(); }, {}, this);
    return m_clearCommand;
}

} // namespace nv::ui
