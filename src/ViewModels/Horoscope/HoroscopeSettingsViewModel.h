#pragma once

#include "Models/Settings/DivisionalPrintSelectionOption.h"
#include "Models/Settings/HoroscopeSettings.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/ViewModelBase.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nv::ui {

/// The settings window's working copy of the horoscope settings, its option lists and the operations
/// behind its buttons. Nothing the user edits leaves the working copy until apply().
///
/// The settings records raise no notifications: the tabs edit members of settings() in place and re-read
/// them on settingsChanged, which fires for every replacement of the copy (records have no equality, so a
/// replacement always counts as a change).
class HoroscopeSettingsViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString selectedDasaYearLength READ selectedDasaYearLength WRITE setSelectedDasaYearLength
                   NOTIFY selectedDasaYearLengthChanged)
    Q_PROPERTY(int selectedYoginiDasaGrahaIndex READ selectedYoginiDasaGrahaIndex WRITE
                   setSelectedYoginiDasaGrahaIndex NOTIFY selectedYoginiDasaGrahaIndexChanged)
    Q_PROPERTY(QString settingsTransferStatus READ settingsTransferStatus WRITE setSettingsTransferStatus
                   NOTIFY settingsTransferStatusChanged)

public:
    explicit HoroscopeSettingsViewModel(HoroscopeSettingsStore store = {}, QObject* parent = nullptr);

    [[nodiscard]] const HoroscopeSettings& settings() const { return m_settings; }
    /// The working copy for in-place edits by the tabs.
    [[nodiscard]] HoroscopeSettings& settings() { return m_settings; }
    void setSettings(HoroscopeSettings settings);

    [[nodiscard]] const QString& selectedDasaYearLength() const { return m_selectedDasaYearLength; }
    /// A text that does not read as a number in the current culture is shown but leaves the length as it was.
    void setSelectedDasaYearLength(const QString& text);
    [[nodiscard]] int selectedYoginiDasaGrahaIndex() const { return m_selectedYoginiDasaGrahaIndex; }
    void setSelectedYoginiDasaGrahaIndex(int row);
    [[nodiscard]] const QString& settingsTransferStatus() const { return m_settingsTransferStatus; }
    void setSettingsTransferStatus(const QString& text);

    // The option lists, localized in the language of construction; a row's position is the stored number.
    [[nodiscard]] const QStringList& ayanamsaMethods() const { return m_ayanamsaMethods; }
    [[nodiscard]] const QStringList& ayanamsaOffsetSigns() const { return m_ayanamsaOffsetSigns; }
    [[nodiscard]] const QStringList& timeZoneSigns() const { return m_timeZoneSigns; }
    [[nodiscard]] const QStringList& latitudeDirections() const { return m_latitudeDirections; }
    [[nodiscard]] const QStringList& longitudeDirections() const { return m_longitudeDirections; }
    [[nodiscard]] const QStringList& yoginiDasaGrahas() const { return m_yoginiDasaGrahas; }
    [[nodiscard]] const QStringList& dasaYearLengths() const { return m_dasaYearLengths; }
    [[nodiscard]] const QStringList& dhivamanaMethods() const { return m_dhivamanaMethods; }
    [[nodiscard]] const QStringList& specialAvasthaMethods() const { return m_specialAvasthaMethods; }
    [[nodiscard]] const QStringList& grahaDrushtiMethods() const { return m_grahaDrushtiMethods; }
    [[nodiscard]] const QStringList& grahaYogaMethods() const { return m_grahaYogaMethods; }
    [[nodiscard]] const QStringList& rahuKetuModes() const { return m_rahuKetuModes; }
    [[nodiscard]] const QStringList& planetPositionModes() const { return m_planetPositionModes; }
    [[nodiscard]] const QStringList& arudhaLordTypes() const { return m_arudhaLordTypes; }
    [[nodiscard]] const QStringList& kpSignificatorAspectRules() const { return m_kpSignificatorAspectRules; }
    [[nodiscard]] const QStringList& mandiMethods() const { return m_mandiMethods; }
    [[nodiscard]] const QStringList& kalaUpagrahaTimings() const { return m_kalaUpagrahaTimings; }
    [[nodiscard]] const QStringList& arudhaExceptionModes() const { return m_arudhaExceptionModes; }
    [[nodiscard]] const QStringList& chartStyles() const { return m_chartStyles; }
    [[nodiscard]] const QStringList& sunriseDefinitions() const { return m_sunriseDefinitions; }
    [[nodiscard]] const QStringList& bhavaSystems() const { return m_bhavaSystems; }
    [[nodiscard]] const QStringList& printFooterModes() const { return m_printFooterModes; }
    [[nodiscard]] const QStringList& dasaPrintMethods() const { return m_dasaPrintMethods; }
    [[nodiscard]] const QList<DivisionalPrintSelectionOption>& divisionalPrintSelectionOptions() const {
        return m_divisionalPrintSelectionOptions;
    }

    /// Saves the working copy, then announces the saved settings and asks for the chart on screen (or
    /// the present moment at the settings' place) to be calculated again. Every step runs even when the
    /// file could not be written, since the store makes the settings current for this run regardless;
    /// the write error is returned and the status keeps its previous text then.
    [[nodiscard]] std::optional<QString> apply();
    /// Throws the edits away: the stored settings become the working copy again.
    void reload();
    /// The settings of a file the user chose become the working copy. Throws SettingsFileError or
    /// JsonError, leaving the working copy and the status as they were.
    void import(const QString& path);
    /// Writes the working copy, unapplied edits included, to `path`. Returns the write error, or none.
    [[nodiscard]] std::optional<QString> exportTo(const QString& path);
    void resetCalculation();
    void resetDisplay();
    void resetPrint();
    /// Every section back to its defaults except the profile texts.
    void resetAll();
    /// The theme's chart colours become the working copy's screen colours.
    void updateDisplayColorsFromTheme(const QString& themeId);
    void syncDerivedSelections();

signals:
    void settingsChanged();
    void selectedDasaYearLengthChanged();
    void selectedYoginiDasaGrahaIndexChanged();
    void settingsTransferStatusChanged();

private:
    HoroscopeSettingsStore m_store;
    HoroscopeSettings m_settings;
    QString m_selectedDasaYearLength;
    int m_selectedYoginiDasaGrahaIndex = 0;
    QString m_settingsTransferStatus;

    QStringList m_ayanamsaMethods;
    QStringList m_ayanamsaOffsetSigns;
    QStringList m_timeZoneSigns;
    QStringList m_latitudeDirections;
    QStringList m_longitudeDirections;
    QStringList m_yoginiDasaGrahas;
    QStringList m_dasaYearLengths;
    QStringList m_dhivamanaMethods;
    QStringList m_specialAvasthaMethods;
    QStringList m_grahaDrushtiMethods;
    QStringList m_grahaYogaMethods;
    QStringList m_rahuKetuModes;
    QStringList m_planetPositionModes;
    QStringList m_arudhaLordTypes;
    QStringList m_kpSignificatorAspectRules;
    QStringList m_mandiMethods;
    QStringList m_kalaUpagrahaTimings;
    QStringList m_arudhaExceptionModes;
    QStringList m_chartStyles;
    QStringList m_sunriseDefinitions;
    QStringList m_bhavaSystems;
    QStringList m_printFooterModes;
    QStringList m_dasaPrintMethods;
    QList<DivisionalPrintSelectionOption> m_divisionalPrintSelectionOptions;
};

} // namespace nv::ui
