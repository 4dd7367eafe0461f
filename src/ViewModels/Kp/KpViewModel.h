#pragma once

#include "Core/Time/DateTime.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Kp/KpChartResult.h"
#include "Models/Settings/HoroscopeSettings.h"
#include "Models/Settings/LocationTimeSettings.h"
#include "ViewModels/Kit/LatestRun.h"
#include "ViewModels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace nv {
struct ChartCalculatedMessage;
}

namespace nv::ui {

class Command;
class KpSectionDashboardViewModel;
class KpStepUnitOption;

/// The KP tab: the birth, horary and gochara sections, which one is shown, the question and transit
/// moments with their step sizes, and the horary and gochara casts. The birth section follows the
/// natal chart the horoscope workspace calculated; the other two are cast here, each request
/// superseding the section's one before.
class KpViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(
        int selectedSectionIndex READ selectedSectionIndex WRITE selectSection NOTIFY selectedSectionChanged)
    Q_PROPERTY(bool isBirthSection READ isBirthSection NOTIFY selectedSectionChanged)
    Q_PROPERTY(bool isHorarySection READ isHorarySection NOTIFY selectedSectionChanged)
    Q_PROPERTY(bool isGocharaSection READ isGocharaSection NOTIFY selectedSectionChanged)
    Q_PROPERTY(bool isTimeSection READ isTimeSection NOTIFY selectedSectionChanged)
    Q_PROPERTY(bool isHoraryTimePinned READ isHoraryTimePinned WRITE setHoraryTimePinned NOTIFY pinsChanged)
    Q_PROPERTY(
        bool isGocharaTimePinned READ isGocharaTimePinned WRITE setGocharaTimePinned NOTIFY pinsChanged)

public:
    /// The present local moment.
    using Clock = std::function<DateTime()>;
    /// The horoscope settings in force now, a copy of their own.
    using SettingsSource = std::function<HoroscopeSettings()>;

    /// The computer's clock and the settings store unless given.
    explicit KpViewModel(Clock clock = {}, SettingsSource settings = {}, QObject* parent = nullptr);
    ~KpViewModel() override;

    [[nodiscard]] KpSectionDashboardViewModel* birthDashboard() const { return m_birth; }
    [[nodiscard]] KpSectionDashboardViewModel* horaryDashboard() const { return m_horary; }
    [[nodiscard]] KpSectionDashboardViewModel* gocharaDashboard() const { return m_gochara; }
    [[nodiscard]] KpSectionDashboardViewModel* activeDashboard() const;

    [[nodiscard]] int selectedSectionIndex() const { return m_selectedSectionIndex; }
    [[nodiscard]] bool isBirthSection() const { return m_selectedSectionIndex == 0; }
    [[nodiscard]] bool isHorarySection() const { return m_selectedSectionIndex == 1; }
    [[nodiscard]] bool isGocharaSection() const { return m_selectedSectionIndex == 2; }
    [[nodiscard]] bool isTimeSection() const { return m_selectedSectionIndex != 0; }

    /// Second to ten years, in toolbar order.
    [[nodiscard]] const QList<KpStepUnitOption*>& stepUnits() const { return m_stepUnits; }

    [[nodiscard]] const DateTime& horaryDateTime() const { return m_horaryDateTime; }
    [[nodiscard]] const DateTime& gocharaDateTime() const { return m_gocharaDateTime; }
    [[nodiscard]] bool isHoraryTimePinned() const { return m_isHoraryTimePinned; }
    void setHoraryTimePinned(bool pinned);
    [[nodiscard]] bool isGocharaTimePinned() const { return m_isGocharaTimePinned; }
    void setGocharaTimePinned(bool pinned);
    /// The stored place of the question, else the place of the current settings.
    [[nodiscard]] LocationTimeSettings horaryLocation() const;

    // ---- commands and toolbar actions ----
    /// The index kept within 0 to 2; the gochara section is cast when first shown empty.
    void selectSection(int index);
    /// "-" steps back, anything else forward, by the active section's unit; never the birth section.
    void stepActive(const QString& direction);
    /// "-" a smaller unit, anything else a larger one, within the eight; never the birth section.
    void changeStepUnit(const QString& direction);
    void newHoroscope();
    void saveHoroscope();
    void print();

    Command* selectSectionCommand();
    Command* stepActiveCommand();
    Command* changeStepUnitCommand();
    Command* newHoroscopeCommand();
    Command* saveHoroscopeCommand();
    Command* printCommand();

    // ---- the KP view, toolbar and dialogs ----
    /// A confirmed question: the number (kept within 1 to 249), its moment and place (none: the
    /// settings' place); the moment is pinned, the horary section cast and shown.
    void castHoraryQuestion(int number, const DateTime& questionTime,
                            const std::optional<LocationTimeSettings>& place);
    void updateLocationText();
    /// Casts again the horary and gochara sections that hold data.
    void recastActiveSections();
    /// Casts again the gochara section when it holds data.
    void recastGochara();
    void refreshSectionFlags();
    /// Fills an empty birth section from the natal chart, when there is one.
    void refreshFromCurrent();
    void onCurrentLocationChanged();

    /// `t` moved by a step such as "-10day" or "+month"; an unknown unit, or a step that would leave the
    /// years 1 to 9999, gives `t` unchanged.
    [[nodiscard]] static DateTime applyStep(const DateTime& t, const QString& step);

    // For tests and the view: the casts started last (they never fail).
    [[nodiscard]] QCoro::Task<void>& lastHoraryCast() { return m_lastHorary; }
    [[nodiscard]] QCoro::Task<void>& lastGocharaCast() { return m_lastGochara; }

signals:
    void selectedSectionChanged();
    void pinsChanged();
    void horaryDateTimeChanged();
    void gocharaDateTimeChanged();

private:
    void receive(const ChartCalculatedMessage& message);
    void refreshForLanguage();
    void applyLocalizedTexts();
    void applyHoraryHint();

    void setHoraryTime(const DateTime& t);
    void setGocharaTime(const DateTime& t);
    void stepHorary(const QString& step);
    void editHoraryTime(const DateTime& t);
    void horaryNow();
    void stepGochara(const QString& step);
    void editGocharaTime(const DateTime& t);
    void gocharaNow();

    void castHorary();
    void castGochara();
    [[nodiscard]] TathKalaCalculationRequest horaryRequest(const HoroscopeSettings& settings) const;
    QCoro::Task<void> castHoraryAsync(int number, TathKalaCalculationRequest request,
                                      std::shared_ptr<const HoroscopeSettings> settings);
    QCoro::Task<void> castGocharaAsync(TathKalaCalculationRequest transit, TathKalaCalculationRequest natal,
                                       std::shared_ptr<const HoroscopeSettings> settings);
    QCoro::Task<void> refreshBirthAsync(std::shared_ptr<const TathKalaCalculationRequest> request);
    void applyHorary(const std::optional<KpChartResult>& result, const TathKalaCalculationRequest& request,
                     const HoroscopeSettings& settings);
    void applyGochara(const KpChartResult& result);
    void updateFromResult(const std::shared_ptr<const TathKalaCalculationResult>& result);
    /// Runs `work`; a failure goes to the status bar as a failed calculation.
    void guarded(const std::function<void()>& work);
    static void reportFailure(std::exception_ptr failure);
    /// "Chart calculation failed: " and the failure, in the current language.
    static QString calculationFailedText(const QString& failure);
    Command* command(Command*& slot, std::function<void(const QVariant&)> execute);

    Clock m_clock;
    SettingsSource m_settings;

    KpSectionDashboardViewModel* m_birth = nullptr;
    KpSectionDashboardViewModel* m_horary = nullptr;
    KpSectionDashboardViewModel* m_gochara = nullptr;
    QList<KpStepUnitOption*> m_stepUnits;

    int m_selectedSectionIndex = 0;
    DateTime m_horaryDateTime;
    DateTime m_gocharaDateTime;
    bool m_isHoraryTimePinned = false;
    bool m_isGocharaTimePinned = false;
    std::optional<LocationTimeSettings> m_horaryPlace;
    bool m_isHoraryUnavailable = false;

    LatestRun m_horaryRun;
    LatestRun m_gocharaRun;
    QCoro::Task<void> m_lastHorary;
    QCoro::Task<void> m_lastGochara;
    QCoro::Task<void> m_lastBirth;

    Command* m_selectSection = nullptr;
    Command* m_stepActive = nullptr;
    Command* m_changeStepUnit = nullptr;
    Command* m_newHoroscope = nullptr;
    Command* m_saveHoroscope = nullptr;
    Command* m_print = nullptr;
};

} // namespace nv::ui
