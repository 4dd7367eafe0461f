#pragma once

#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/TransitReportRequest.h"
#include "ViewModels/Horoscope/PredictionBaseOption.h"
#include "ViewModels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace nv {
class CancellationSource;
struct ChartCalculatedMessage;
} // namespace nv

namespace nv::ui {

class Command;

/// The predictions tab: the server's transit predictions for the chosen base (Moon, Lagna or Sun) and
/// the health predictions of the last chart, and their export to one text file. One transit request is
/// in flight at a time; a newer one cancels it and a late answer is dropped.
class PredictionsViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString TransitPredictions READ transitPredictions NOTIFY transitPredictionsChanged)
    Q_PROPERTY(QString HealthPredictions READ healthPredictions NOTIFY healthPredictionsChanged)

public:
    explicit PredictionsViewModel(QObject* parent = nullptr);
    ~PredictionsViewModel() override;

    [[nodiscard]] const QList<PredictionBaseOption*>& baseOptions() const { return m_baseOptions; }
    [[nodiscard]] PredictionBaseOption* selectedBase() const { return m_selectedBase; }
    /// A different option (by identity) asks for the latest chart's transit predictions from it.
    void setSelectedBase(PredictionBaseOption* option);

    [[nodiscard]] const QString& transitPredictions() const { return m_transitPredictions; }
    [[nodiscard]] const QString& healthPredictions() const { return m_healthPredictions; }

    [[nodiscard]] Command* exportToDocumentCommand();

    /// Takes a result's health text and asks for its transit predictions from the chosen base.
    void updatePredictions(const TathKalaCalculationResult& result);
    /// Asks for a file and writes both texts to it under their headings.
    void exportToDocument();
    /// The file's text, headings in the current language.
    [[nodiscard]] QString documentText() const;

    /// The last transit update started (completed when none is running).
    [[nodiscard]] QCoro::Task<void>& transitTask() { return m_transitTask; }

signals:
    void transitPredictionsChanged();
    void healthPredictionsChanged();
    void selectedBaseChanged();

private:
    void receive(const ChartCalculatedMessage& message);
    void updateFromLatest();
    void relabelOptions();
    void writeDocument(const std::optional<QString>& path) const;
    QCoro::Task<void> updateTransitAsync(TransitReportRequest request);

    QList<PredictionBaseOption*> m_baseOptions;
    PredictionBaseOption* m_selectedBase = nullptr;
    QString m_transitPredictions;
    QString m_healthPredictions;
    Command* m_exportCommand = nullptr;
    std::shared_ptr<CancellationSource> m_requestSource;
    QCoro::Task<void> m_transitTask;
};

} // namespace nv::ui
