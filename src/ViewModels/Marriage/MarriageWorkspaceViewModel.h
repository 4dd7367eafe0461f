#pragma once

#include "Core/Async/CancellationToken.h"
#include "Models/Chart/ChartDto.h"
#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/NatalChartHouse.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Dasa/DasaPeriodDto.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Models/Marriage/KujaDoshaComparisonResultDto.h"
#include "Models/Marriage/KujaDoshaReferenceRowDto.h"
#include "Models/Marriage/KutaTradition.h"
#include "Models/Marriage/MarriageAnalysisReportDto.h"
#include "Models/Marriage/MarriageKutaResultDto.h"
#include "Models/Marriage/MarriagePersonDetailsDto.h"
#include "Models/Marriage/VishaKanyaResultDto.h"
#include "Models/Messages/SendChartToMarriageMessage.h"
#include "Services/Calculation/Api/MarriageCalculationResult.h"
#include "Services/Marriage/MarriageFileResult.h"
#include "ViewModels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace nv::ui {

class Command;
class KutaFamilyViewModel;

/// The marriage module: the girl and the boy to be matched, the server's match of the pair, and how the
/// workspace shows it (chart or details per person, the division of both charts, the kuta tradition and
/// variant filters). Every change of a person asks the server for the whole match again; only the
/// answer for the pair on screen is applied. One per main window (the resource "MarriageVm").
class MarriageWorkspaceViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString girlName READ girlName NOTIFY namesChanged)
    Q_PROPERTY(QString boyName READ boyName NOTIFY namesChanged)
    Q_PROPERTY(QString girlBirthSummary READ girlBirthSummary NOTIFY birthSummariesChanged)
    Q_PROPERTY(QString boyBirthSummary READ boyBirthSummary NOTIFY birthSummariesChanged)
    Q_PROPERTY(int girlFirstSign READ girlFirstSign NOTIFY housesChanged)
    Q_PROPERTY(int boyFirstSign READ boyFirstSign NOTIFY housesChanged)
    Q_PROPERTY(int selectedChartDivisionIndex READ selectedChartDivisionIndex WRITE
                   setSelectedChartDivisionIndex NOTIFY selectedChartDivisionIndexChanged)
    Q_PROPERTY(
        bool showAllVariants READ showAllVariants WRITE setShowAllVariants NOTIFY showAllVariantsChanged)
    Q_PROPERTY(bool isTraditionBoth READ isTraditionBoth NOTIFY traditionFilterChanged)
    Q_PROPERTY(bool isTraditionSriLankan READ isTraditionSriLankan NOTIFY traditionFilterChanged)
    Q_PROPERTY(bool isTraditionIndian READ isTraditionIndian NOTIFY traditionFilterChanged)
    Q_PROPERTY(bool isGirlDetailsShown READ isGirlDetailsShown WRITE setIsGirlDetailsShown NOTIFY
                   detailsShownChanged)
    Q_PROPERTY(
        bool isBoyDetailsShown READ isBoyDetailsShown WRITE setIsBoyDetailsShown NOTIFY detailsShownChanged)
    Q_PROPERTY(QString hiddenVariantsText READ hiddenVariantsText NOTIFY hiddenVariantsTextChanged)
    Q_PROPERTY(bool isCalculating READ isCalculating NOTIFY isCalculatingChanged)

public:
    using Result = std::shared_ptr<const TathKalaCalculationResult>;
    using Chart = std::shared_ptr<const ChartDto>;

    /// Registers for charts sent to the module and for language switches, then puts the default pair
    /// in place, which asks the server at once.
    explicit MarriageWorkspaceViewModel(QObject* parent = nullptr);
    ~MarriageWorkspaceViewModel() override;

    /// The six divisions the two charts can be drawn in, by index; the same for every instance.
    [[nodiscard]] static const QList<NatalChartDivisionOption>& chartDivisions();
    /// The pair the workspace starts with: a Bride and a Groom born in Colombo.
    [[nodiscard]] static MarriageFileResult defaultPair();

    // ---- persons ----
    [[nodiscard]] const QString& girlName() const { return m_girlName; }
    [[nodiscard]] const QString& boyName() const { return m_boyName; }
    [[nodiscard]] const QString& girlBirthSummary() const { return m_girlBirthSummary; }
    [[nodiscard]] const QString& boyBirthSummary() const { return m_boyBirthSummary; }
    [[nodiscard]] const std::optional<TathKalaCalculationRequest>& girlRequest() const {
        return m_girlRequest;
    }
    [[nodiscard]] const std::optional<TathKalaCalculationRequest>& boyRequest() const { return m_boyRequest; }
    [[nodiscard]] const std::optional<HoroscopeFileMetadata>& girlMetadata() const { return m_girlMetadata; }
    [[nodiscard]] const std::optional<HoroscopeFileMetadata>& boyMetadata() const { return m_boyMetadata; }

    // ---- the applied match ----
    [[nodiscard]] const Result& girlResult() const { return m_girlResult; }
    [[nodiscard]] const Result& boyResult() const { return m_boyResult; }
    /// The rasi charts of the applied match, one object each for as long as that match is shown.
    [[nodiscard]] const Chart& girlChartDto() const { return m_girlChart; }
    [[nodiscard]] const Chart& boyChartDto() const { return m_boyChart; }
    [[nodiscard]] const QList<NatalChartHouse>& girlHouses() const { return m_girlHouses; }
    [[nodiscard]] const QList<NatalChartHouse>& boyHouses() const { return m_boyHouses; }
    [[nodiscard]] int girlFirstSign() const { return m_girlFirstSign; }
    [[nodiscard]] int boyFirstSign() const { return m_boyFirstSign; }
    [[nodiscard]] const std::optional<MarriagePersonDetailsDto>& girlDetails() const { return m_girlDetails; }
    [[nodiscard]] const std::optional<MarriagePersonDetailsDto>& boyDetails() const { return m_boyDetails; }
    [[nodiscard]] const QList<KujaDoshaReferenceRowDto>& kujaDoshaRows() const { return m_kujaDoshaRows; }
    [[nodiscard]] const std::optional<MarriageKutaResultDto>& kutaResult() const { return m_kutaResult; }
    [[nodiscard]] const std::optional<KujaDoshaComparisonResultDto>& kujaDoshaResult() const {
        return m_kujaDoshaResult;
    }
    [[nodiscard]] const std::optional<VishaKanyaResultDto>& vishaKanyaResult() const {
        return m_vishaKanyaResult;
    }
    [[nodiscard]] const std::optional<MarriageAnalysisReportDto>& analysisReport() const {
        return m_analysisReport;
    }
    [[nodiscard]] const QList<DasaPeriodDto>& girlDasaPeriods() const { return m_girlDasaPeriods; }
    [[nodiscard]] const QList<DasaPeriodDto>& boyDasaPeriods() const { return m_boyDasaPeriods; }
    [[nodiscard]] bool isCalculating() const { return m_isCalculating; }

    // ---- display state ----
    [[nodiscard]] int selectedChartDivisionIndex() const { return m_selectedChartDivisionIndex; }
    /// Kept as given; the charts are drawn in the division of the index clamped to the six.
    void setSelectedChartDivisionIndex(int index);
    [[nodiscard]] bool showAllVariants() const { return m_showAllVariants; }
    void setShowAllVariants(bool value);
    [[nodiscard]] std::optional<KutaTradition> traditionFilter() const { return m_traditionFilter; }
    /// Only SriLankan or Indian are kept; anything else clears the filter.
    void setTraditionFilter(std::optional<KutaTradition> value);
    [[nodiscard]] bool isTraditionBoth() const { return !m_traditionFilter; }
    [[nodiscard]] bool isTraditionSriLankan() const { return m_traditionFilter == KutaTradition::SriLankan; }
    [[nodiscard]] bool isTraditionIndian() const { return m_traditionFilter == KutaTradition::Indian; }
    [[nodiscard]] bool isGirlDetailsShown() const { return m_isGirlDetailsShown; }
    void setIsGirlDetailsShown(bool value);
    [[nodiscard]] bool isBoyDetailsShown() const { return m_isBoyDetailsShown; }
    void setIsBoyDetailsShown(bool value);

    // ---- kuta family cards ----
    /// The first ten cards.
    [[nodiscard]] const QList<KutaFamilyViewModel*>& kutaFamiliesCol1() const { return m_kutaFamiliesCol1; }
    /// The cards from the eleventh on.
    [[nodiscard]] const QList<KutaFamilyViewModel*>& kutaFamiliesCol2() const { return m_kutaFamiliesCol2; }
    /// "{0} kutas · {1} variants hidden" or "{0} kutas · all variants shown"; empty without kuta results.
    [[nodiscard]] const QString& hiddenVariantsText() const { return m_hiddenVariantsText; }

    // ---- commands ----
    /// "SL" or "IN" (exactly); any other text clears the filter.
    Command* selectTraditionCommand();
    /// "all" shows every variant; any other text only the defaults.
    Command* setShowAllVariantsCommand();
    /// "details" shows the girl's details; any other text her chart.
    Command* showGirlChartCommand();
    Command* showBoyChartCommand();
    Command* importCurrentChartAsGirlCommand();
    Command* importCurrentChartAsBoyCommand();
    Command* openGirlInHoroscopeCommand();
    Command* openBoyInHoroscopeCommand();

    void selectTradition(const QString& text);
    void setShowAllVariantsText(const QString& text);
    void showGirlChart(const QString& text);
    void showBoyChart(const QString& text);
    void importCurrentChartAsGirl();
    void importCurrentChartAsBoy();
    void openGirlInHoroscope();
    void openBoyInHoroscope();

    // ---- persons in, match out ----
    /// The horoscope module's current chart as that partner; none before any chart.
    [[nodiscard]] static std::optional<SendChartToMarriageMessage>
    currentChartMessage(MarriagePersonTarget target);
    /// Puts the sent chart in place of one person (always as a natal chart) and asks for the match.
    void receive(const SendChartToMarriageMessage& message);
    /// Puts both persons in place and asks for the match; a blank name becomes "Bride / Girl" or
    /// "Groom / Boy".
    void applyDualData(const MarriageFileResult& data);
    /// One matching run; a newer run makes its answer void. Nothing awaits it.
    QCoro::Task<void> recalculateAsync();

    void applyKutaFilters();

signals:
    void namesChanged();
    void birthSummariesChanged();
    void housesChanged();
    void selectedChartDivisionIndexChanged();
    void showAllVariantsChanged();
    void traditionFilterChanged();
    void detailsShownChanged();
    void hiddenVariantsTextChanged();
    void isCalculatingChanged();
    /// Results, details and rows of a new match are in place.
    void resultChanged();
    void kutaFamiliesChanged();

private:
    void guarded(const std::function<void()>& work);
    void startRecalculation();
    void reportFailure(const QString& message);
    void setIsCalculating(bool value);
    void setPerson(MarriagePersonTarget target, const TathKalaCalculationRequest& request,
                   std::optional<HoroscopeFileMetadata> metadata, QString name);

    void applyCalculation(const MarriageCalculationResult& result);
    void updateChartHouses();
    QCoro::Task<void> mapWhenLoadedAsync(Chart girl, Chart boy, NatalChartDivisionOption option);
    void mapHouses(const Chart& girl, const Chart& boy, const NatalChartDivisionOption& option);
    [[nodiscard]] NatalChartDivisionOption selectedDivision() const;
    void updateDisplayedKutas();
    void updateHiddenVariantsText();
    void importCurrentChart(MarriagePersonTarget target);
    void openInHoroscope(const std::optional<TathKalaCalculationRequest>& request,
                         const std::optional<HoroscopeFileMetadata>& metadata);

    QString m_girlName;
    QString m_boyName;
    QString m_girlBirthSummary;
    QString m_boyBirthSummary;
    std::optional<TathKalaCalculationRequest> m_girlRequest;
    std::optional<HoroscopeFileMetadata> m_girlMetadata;
    std::optional<TathKalaCalculationRequest> m_boyRequest;
    std::optional<HoroscopeFileMetadata> m_boyMetadata;
    Result m_girlResult;
    Result m_boyResult;
    Chart m_girlChart;
    Chart m_boyChart;
    QList<NatalChartHouse> m_girlHouses;
    QList<NatalChartHouse> m_boyHouses;
    int m_girlFirstSign = 1;
    int m_boyFirstSign = 1;
    int m_selectedChartDivisionIndex = 0;
    bool m_showAllVariants = false;
    std::optional<KutaTradition> m_traditionFilter;
    bool m_isGirlDetailsShown = false;
    bool m_isBoyDetailsShown = false;
    std::optional<MarriagePersonDetailsDto> m_girlDetails;
    std::optional<MarriagePersonDetailsDto> m_boyDetails;
    QList<KujaDoshaReferenceRowDto> m_kujaDoshaRows;
    QString m_hiddenVariantsText;
    std::optional<MarriageKutaResultDto> m_kutaResult;
    QList<KutaFamilyViewModel*> m_kutaFamiliesCol1;
    QList<KutaFamilyViewModel*> m_kutaFamiliesCol2;
    std::optional<KujaDoshaComparisonResultDto> m_kujaDoshaResult;
    std::optional<VishaKanyaResultDto> m_vishaKanyaResult;
    std::optional<MarriageAnalysisReportDto> m_analysisReport;
    QList<DasaPeriodDto> m_girlDasaPeriods;
    QList<DasaPeriodDto> m_boyDasaPeriods;
    bool m_isCalculating = false;

    // Expanded cards by family key; outlives the cards so a new match keeps what the user opened.
    QHash<QString, bool> m_expandedByKey;
    std::shared_ptr<CancellationSource> m_source;
    QCoro::Task<void> m_latestRecalculation;
    QCoro::Task<void> m_pendingHouses;

    Command* m_selectTradition = nullptr;
    Command* m_setShowAllVariants = nullptr;
    Command* m_showGirlChart = nullptr;
    Command* m_showBoyChart = nullptr;
    Command* m_importGirl = nullptr;
    Command* m_importBoy = nullptr;
    Command* m_openGirl = nullptr;
    Command* m_openBoy = nullptr;
};

} // namespace nv::ui
