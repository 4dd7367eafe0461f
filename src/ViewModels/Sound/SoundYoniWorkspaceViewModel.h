#pragma once

#include "Models/Sound/SoundYoniItemDto.h"
#include "ViewModels/Kit/LatestRun.h"
#include "ViewModels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace nv::ui {

class Command;

/// The Sound yoni module: the text to analyse and the server's last reading of it, one row per word or
/// bracketed phrase. Every change of the text asks again; only the reply to the latest request is
/// applied. One per main window (the resource "SoundYoniVm").
class SoundYoniWorkspaceViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)

public:
    /// The text the module starts with: the Sinhala name of Sri Lanka as a bracketed phrase, the
    /// program's name in Sinhala script and the Sinhala word for astrology, each conjunct with its
    /// zero-width joiner.
    static const QString sampleText;

    /// Asks for the reading of the sample text and follows language switches.
    explicit SoundYoniWorkspaceViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QString& inputText() const { return m_inputText; }
    /// Sent as typed: neither trimmed nor checked.
    void setInputText(const QString& value);
    [[nodiscard]] const QList<SoundYoniItemDto>& results() const { return m_results; }

    Command* analyzeCommand();
    Command* clearTextCommand();

    /// Asks for the reading of the text as it stands, cancelling the request before.
    void analyze();
    void clearText() { setInputText(QString()); }

signals:
    void inputTextChanged();
    /// Every applied reply, also one equal to the last.
    void resultsChanged();

private:
    QString m_inputText;
    QList<SoundYoniItemDto> m_results;
    Command* m_analyzeCommand = nullptr;
    Command* m_clearCommand = nullptr;
    LatestRun m_run;
    QCoro::Task<void> m_latest;
};

} // namespace nv::ui
