#pragma once

#include "Models/Chart/HouseCuspDto.h"
#include "Models/Chart/PlanetPositionDto.h"
#include "Models/Chart/TathKalaGridRowDto.h"
#include "Models/Messages/FontScaleChangedMessage.h"
#include "Models/Printing/HouseCuspPrintRow.h"
#include "ViewModels/Dashboard/DashboardEditTarget.h"
#include "ViewModels/Dashboard/IDashboardViewModel.h"

#include <QList>
#include <QString>

#include <optional>

class QApplication;

namespace nv {
struct TathKalaCalculationResult;
}

namespace nv::ui {

class Command;

/// One line of the cusp table; the printed house cusp page shows the same texts.
using HouseCuspRow = HouseCuspPrintRow;

/// The house chart tab: the cusps and bodies of every calculated chart, one selected body, and the
/// tab's dashboard. Unlike the main dashboard, a text size chosen here changes the program's text
/// scale without telling the other dashboards, and a synced step is never applied to the theme.
class HouseChartViewModel : public IDashboardViewModel, public DashboardEditTarget {
    Q_OBJECT
    Q_PROPERTY(bool isEditMode READ isEditMode WRITE setEditMode NOTIFY editModeChanged)
    Q_PROPERTY(bool isNotEditMode READ isNotEditMode NOTIFY editModeChanged)
    Q_PROPERTY(bool isFontScaleExtraSmall READ isFontScaleExtraSmall NOTIFY fontScaleChanged)
    Q_PROPERTY(bool isFontScaleSmall READ isFontScaleSmall NOTIFY fontScaleChanged)
    Q_PROPERTY(bool isFontScaleMedium READ isFontScaleMedium NOTIFY fontScaleChanged)
    Q_PROPERTY(bool isFontScaleLarge READ isFontScaleLarge NOTIFY fontScaleChanged)
    Q_PROPERTY(bool isFontScaleExtraLarge READ isFontScaleExtraLarge NOTIFY fontScaleChanged)

public:
    /// Takes the current chart, if there is one.
    explicit HouseChartViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QList<HouseCuspDto>& houseCusps() const { return m_houseCusps; }
    [[nodiscard]] const QList<PlanetPositionDto>& planets() const { return m_planets; }
    [[nodiscard]] const QList<TathKalaGridRowDto>& gridRows() const { return m_gridRows; }
    [[nodiscard]] const QList<HouseCuspRow>& cuspRows() const { return m_cuspRows; }
    [[nodiscard]] const std::optional<TathKalaGridRowDto>& selectedPlanet() const { return m_selectedPlanet; }
    void setSelectedPlanet(std::optional<TathKalaGridRowDto> row);
    /// The selected row's `PlanetCode`.
    [[nodiscard]] std::optional<QString> selectedPlanetName() const;

    /// The selection, cusps, bodies and cusp rows of `result`; the "La" row is selected again.
    void updateFromResults(const TathKalaCalculationResult& result);
    /// Selects the first grid row of that `PlanetCode`, or nothing.
    void planetClicked(const QString& code);
    /// "04-05° 30′ 00.00″": the sign number, then the position within the sign.
    [[nodiscard]] static QString formatLon(double longitude);

    Command* planetClickedCommand();

    // The dashboard contract.
    [[nodiscard]] QObject* editTargetObject() override { return this; }
    [[nodiscard]] bool isEditMode() const override { return m_isEditMode; }
    void setEditMode(bool value);
    [[nodiscard]] bool isNotEditMode() const { return !m_isEditMode; }
    [[nodiscard]] LayoutFontScale fontScale() const override { return m_fontScale; }
    /// A new step is applied to the theme; no other dashboard is told.
    void setFontScale(LayoutFontScale step);
    /// Takes the step of `value` without applying it.
    void syncFontScale(double value) override;
    /// Another dashboard's step; a scale within 0.01 of this one's changes nothing.
    void receive(const FontScaleChangedMessage& message);
    [[nodiscard]] bool isFontScaleExtraSmall() const override { return m_fontScale == LayoutFontScale::ExtraSmall; }
    [[nodiscard]] bool isFontScaleSmall() const override { return m_fontScale == LayoutFontScale::Small; }
    [[nodiscard]] bool isFontScaleMedium() const override { return m_fontScale == LayoutFontScale::Medium; }
    [[nodiscard]] bool isFontScaleLarge() const override { return m_fontScale == LayoutFontScale::Large; }
    [[nodiscard]] bool isFontScaleExtraLarge() const override { return m_fontScale == LayoutFontScale::ExtraLarge; }

    /// The house chart (protected) beside the cusp table, new ids on every read.
    [[nodiscard]] DashboardLayoutSettings defaultLayout() const override;
    [[nodiscard]] DashboardWidgetRequest createWidgetControl(const WidgetPlacement& placement,
                                                             const WidgetSettingsMap& settings) override;
    /// The tab's widgets keep no settings.
    void captureWidgetSettings(const QList<WidgetPlacement>&, WidgetSettingsMap&) override {}
    [[nodiscard]] QList<DashboardWidgetType> supportedWidgetTypes() const override;

    Command* toggleEditModeCommand() override;
    Command* setFontScaleCommand() override;
    Command* addRowCommand() override;
    Command* removeEmptyRowCommand() override;
    Command* addColumnCommand() override;
    Command* removeEmptyColumnCommand() override;
    /// Save, discard and reset raise their request and end edit mode; the surface syncs the text size.
    Command* saveLayoutCommand() override;
    Command* discardLayoutCommand() override;
    Command* resetLayoutCommand() override;

signals:
    void houseCuspsChanged();
    void planetsChanged();
    void cuspRowsChanged();
    void selectedPlanetChanged();
    void editModeChanged();
    void fontScaleChanged();

protected:
    /// The application whose theme a step is applied to; none in programs without one.
    [[nodiscard]] virtual QApplication* runningApplication() const;
    virtual void applyThemeScale(QApplication* application, double scale);

private:
    void notifyFontScale();
    Command* command(Command*& slot, std::function<void(const QVariant&)> execute);
    /// A command that raises `request` and, for the layout endings, leaves edit mode.
    Command* requestCommand(Command*& slot, void (IDashboardViewModel::*request)(), bool endsEditing);

    QList<HouseCuspDto> m_houseCusps;
    QList<PlanetPositionDto> m_planets;
    QList<TathKalaGridRowDto> m_gridRows;
    QList<HouseCuspRow> m_cuspRows;
    std::optional<TathKalaGridRowDto> m_selectedPlanet;
    LayoutFontScale m_fontScale = LayoutFontScale::Small;
    bool m_isEditMode = false;

    Command* m_planetClickedCommand = nullptr;
    Command* m_toggleEditModeCommand = nullptr;
    Command* m_setFontScaleCommand = nullptr;
    Command* m_addRowCommand = nullptr;
    Command* m_removeEmptyRowCommand = nullptr;
    Command* m_addColumnCommand = nullptr;
    Command* m_removeEmptyColumnCommand = nullptr;
    Command* m_saveLayoutCommand = nullptr;
    Command* m_discardLayoutCommand = nullptr;
    Command* m_resetLayoutCommand = nullptr;
};

} // namespace nv::ui
