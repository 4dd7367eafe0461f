#pragma once

#include "Core/Time/DateTime.h"
#include "Models/Kp/KpBhavaRowDto.h"
#include "Models/Kp/KpChartDto.h"
#include "Models/Kp/KpChartResult.h"
#include "Models/Kp/KpGrahaRowDto.h"
#include "Models/Kp/KpInfoRow.h"
#include "Models/Kp/KpRulingCell.h"
#include "Models/Kp/KpRulingPlanetDto.h"
#include "Models/Kp/KpSignificatorRowDto.h"
#include "Models/Kp/KpViewPreset.h"
#include "Models/Settings/DisplayChartSettings.h"
#include "ViewModels/Dashboard/DashboardViewModelBase.h"
#include "ViewModels/Kit/RecordListModel.h"

#include <QBrush>
#include <QString>

#include <functional>
#include <optional>

namespace nv {
struct PrintDocumentInput;
}

namespace nv::ui {

class Command;
class DasaInstanceViewModel;

/// One dashboard of the KP tab (birth, horary or gochara): what its widgets show of one KP chart (the
/// chart, the cusp, planet, ruling-planet and significator rows, the information lines, the lord
/// levels of the tables, the KP dasa, the chart colours) and the section's moment and place texts. The
/// owner fills the rows and texts; the section applies the colours, builds the information lines and
/// answers the dashboard surface.
class KpSectionDashboardViewModel : public DashboardViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString ascendantName READ ascendantName WRITE setAscendantName NOTIFY chartChanged)
    Q_PROPERTY(bool hasData READ hasData WRITE setHasData NOTIFY hasDataChanged)
    Q_PROPERTY(QString emptyHint READ emptyHint WRITE setEmptyHint NOTIFY emptyHintChanged)
    Q_PROPERTY(bool showEmptyHint READ showEmptyHint NOTIFY showEmptyHintChanged)
    Q_PROPERTY(int bhavaLordLevels READ bhavaLordLevels NOTIFY bhavaLordLevelsChanged)
    Q_PROPERTY(bool bhavaShowsSixLevels READ bhavaShowsSixLevels NOTIFY bhavaLordLevelsChanged)
    Q_PROPERTY(bool bhavaShowsThreeLevels READ bhavaShowsThreeLevels NOTIFY bhavaLordLevelsChanged)
    Q_PROPERTY(int grahaLordLevels READ grahaLordLevels NOTIFY grahaLordLevelsChanged)
    Q_PROPERTY(bool grahaShowsSixLevels READ grahaShowsSixLevels NOTIFY grahaLordLevelsChanged)
    Q_PROPERTY(bool grahaShowsThreeLevels READ grahaShowsThreeLevels NOTIFY grahaLordLevelsChanged)
    Q_PROPERTY(int stepUnitIndex READ stepUnitIndex WRITE setStepUnitIndex NOTIFY stepUnitIndexChanged)
    Q_PROPERTY(QString dateTimeText READ dateTimeText WRITE setDateTimeText NOTIFY dateTimeTextChanged)
    Q_PROPERTY(QString locationText READ locationText WRITE setLocationText NOTIFY locationTextChanged)
    Q_PROPERTY(int horaryNumber READ horaryNumber WRITE setHoraryNumber NOTIFY horaryNumberChanged)
    Q_PROPERTY(bool canEditTime READ canEditTime CONSTANT)
    Q_PROPERTY(bool showRulingStrip READ showRulingStrip NOTIFY infoChanged)

public:
    using TimeCallback = std::function<void(const DateTime&)>;
    using LocationCallback = std::function<void()>;
    using StepCallback = std::function<void(const QString&)>;
    using NowCallback = std::function<void()>;

    /// 0 birth, 1 horary, 2 gochara.
    explicit KpSectionDashboardViewModel(int section, QObject* parent = nullptr);
    ~KpSectionDashboardViewModel() override;

    [[nodiscard]] int section() const { return m_section; }

    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString& title);
    [[nodiscard]] const std::optional<KpChartDto>& kpChart() const { return m_kpChart; }
    void setKpChart(std::optional<KpChartDto> chart);
    [[nodiscard]] QString ascendantName() const { return m_ascendantName; }
    void setAscendantName(const QString& name);
    [[nodiscard]] bool hasData() const { return m_hasData; }
    void setHasData(bool hasData);
    [[nodiscard]] QString emptyHint() const { return m_emptyHint; }
    void setEmptyHint(const QString& hint);
    [[nodiscard]] bool showEmptyHint() const { return !m_hasData && !isEditMode() && !m_emptyHint.isEmpty(); }

    [[nodiscard]] int bhavaLordLevels() const { return m_bhavaLordLevels; }
    [[nodiscard]] bool bhavaShowsSixLevels() const { return m_bhavaLordLevels == 6; }
    [[nodiscard]] bool bhavaShowsThreeLevels() const { return m_bhavaLordLevels != 6; }
    /// 6 stays 6; anything else is 3.
    void setBhavaLordLevels(int levels);
    [[nodiscard]] int grahaLordLevels() const { return m_grahaLordLevels; }
    [[nodiscard]] bool grahaShowsSixLevels() const { return m_grahaLordLevels == 6; }
    [[nodiscard]] bool grahaShowsThreeLevels() const { return m_grahaLordLevels != 6; }
    void setGrahaLordLevels(int levels);

    [[nodiscard]] int stepUnitIndex() const { return m_stepUnitIndex; }
    void setStepUnitIndex(int index);
    [[nodiscard]] QString dateTimeText() const { return m_dateTimeText; }
    void setDateTimeText(const QString& text);
    [[nodiscard]] const DateTime& sectionDateTime() const { return m_sectionDateTime; }
    void setSectionDateTime(const DateTime& moment);
    [[nodiscard]] QString locationText() const { return m_locationText; }
    void setLocationText(const QString& text);
    [[nodiscard]] int horaryNumber() const { return m_horaryNumber; }
    void setHoraryNumber(int number);
    [[nodiscard]] bool canEditTime() const { return m_section != 0; }

    [[nodiscard]] const QBrush& chartForeground() const { return m_chartForeground; }
    [[nodiscard]] const QBrush& chartLineBrush() const { return m_chartLineBrush; }
    [[nodiscard]] const QBrush& chartPlanetBrush() const { return m_chartPlanetBrush; }
    [[nodiscard]] const QBrush& chartLordBrush() const { return m_chartLordBrush; }

    [[nodiscard]] bool showRulingStrip() const { return m_section != 0 && !m_rulingStrip.isEmpty(); }

    // Replaced as a whole by the owner; each replacement is one model reset.
    [[nodiscard]] RecordListModel<KpBhavaRowDto>* bhavaRows() { return &m_bhavaRows; }
    [[nodiscard]] RecordListModel<KpGrahaRowDto>* grahaRows() { return &m_grahaRows; }
    [[nodiscard]] RecordListModel<KpRulingPlanetDto>* rulingPlanets() { return &m_rulingPlanets; }
    [[nodiscard]] RecordListModel<KpSignificatorRowDto>* significators() { return &m_significators; }
    [[nodiscard]] RecordListModel<KpInfoRow>* infoRows() { return &m_infoRows; }
    [[nodiscard]] RecordListModel<KpRulingCell>* rulingStrip() { return &m_rulingStrip; }

    /// The Vimsottari model of the dasa widget; the owner seeds or clears it.
    [[nodiscard]] DasaInstanceViewModel* dasa() const { return m_dasa; }

    TimeCallback timeCallback;
    LocationCallback locationCallback;
    StepCallback stepCallback;
    NowCallback nowCallback;

    /// Runs `nowCallback` when set.
    void now();
    /// Asks the surface to show the preset's layout, unsaved.
    void applyViewPreset(KpViewPreset preset);
    /// Rebuilds the information lines and the ruling strip from `result`.
    void setInfo(const std::optional<KpChartResult>& result);
    /// The colours of `display`, or the theme's defaults without it.
    void applyChartColors(const std::optional<DisplayChartSettings>& display);

    /// "6°56′ N, 79°52′ E": minutes to the nearest, halves to even, 60 carrying into the degrees.
    [[nodiscard]] static QString formatLocation(double latitude, double longitude);
    /// The sign's name, a space and the degrees, minutes and seconds within it.
    [[nodiscard]] static QString formatSignDegree(double longitude);
    /// The KP members of a print input; false, with nothing written, while the section has no data.
    [[nodiscard]] bool fillPrintInput(PrintDocumentInput& input) const;

    /// Any number but 1 and 2 names the birth file.
    [[nodiscard]] static QString layoutFileName(int section);
    [[nodiscard]] static DashboardLayoutSettings mainPresetLayout(bool withDasa);
    [[nodiscard]] DashboardLayoutSettings presetLayout(KpViewPreset preset) const;

    // ---- dashboard ----
    [[nodiscard]] QString layoutFileName() const override { return layoutFileName(m_section); }
    [[nodiscard]] DashboardLayoutSettings defaultLayout() const override {
        return mainPresetLayout(m_section != 2);
    }
    [[nodiscard]] QList<DashboardWidgetType> supportedWidgetTypes() const override;
    [[nodiscard]] DashboardWidgetRequest createWidgetControl(const WidgetPlacement& placement,
                                                             const WidgetSettingsMap& settings) override;
    void captureWidgetSettings(const QList<WidgetPlacement>& placements, WidgetSettingsMap& target) override;

    /// Parameter: the level count.
    Command* setBhavaLordLevelsCommand();
    Command* setGrahaLordLevelsCommand();
    Command* nowCommand();
    /// Parameter: the `KpViewPreset` number.
    Command* applyViewPresetCommand();

signals:
    void titleChanged();
    void chartChanged();
    void hasDataChanged();
    void emptyHintChanged();
    void showEmptyHintChanged();
    void bhavaLordLevelsChanged();
    void grahaLordLevelsChanged();
    void stepUnitIndexChanged();
    void dateTimeTextChanged();
    void sectionDateTimeChanged();
    void locationTextChanged();
    void horaryNumberChanged();
    void brushesChanged();
    void infoChanged();

private:
    void restoreLordLevels(const WidgetPlacement& placement, const WidgetSettingsMap& settings);
    void setLevels(int& field, int levels, const char* name, const char* six, const char* three,
                   void (KpSectionDashboardViewModel::*notify)());
    void notifyShowEmptyHint();
    Command* command(Command*& slot, std::function<void(const QVariant&)> execute);

    int m_section = 0;
    QString m_title;
    std::optional<KpChartDto> m_kpChart;
    QString m_ascendantName;
    bool m_hasData = false;
    QString m_emptyHint;
    int m_bhavaLordLevels = 3;
    int m_grahaLordLevels = 3;
    int m_stepUnitIndex = 0;
    QString m_dateTimeText;
    DateTime m_sectionDateTime;
    QString m_locationText;
    int m_horaryNumber = 1;
    QBrush m_chartForeground;
    QBrush m_chartLineBrush;
    QBrush m_chartPlanetBrush;
    QBrush m_chartLordBrush;
    std::optional<DisplayChartSettings> m_displaySettings;

    RecordListModel<KpBhavaRowDto> m_bhavaRows;
    RecordListModel<KpGrahaRowDto> m_grahaRows;
    RecordListModel<KpRulingPlanetDto> m_rulingPlanets;
    RecordListModel<KpSignificatorRowDto> m_significators;
    RecordListModel<KpInfoRow> m_infoRows;
    RecordListModel<KpRulingCell> m_rulingStrip;

    DasaInstanceViewModel* m_dasa = nullptr;

    Command* m_setBhavaLordLevels = nullptr;
    Command* m_setGrahaLordLevels = nullptr;
    Command* m_now = nullptr;
    Command* m_applyViewPreset = nullptr;
};

} // namespace nv::ui
