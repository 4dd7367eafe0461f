/*
 * Holds the settings window's working copy, replaces it from the store, a chosen file or defaults,
 * and on apply saves it and asks for a new calculation. Replacements made after construction pass
 * through setSettings, which announces them and then rebuilds the year length text and the yogini
 * row from the new numbers. The setters of those two values also write back into the working copy,
 * so data flows both ways between them and m_settings. The load, import, export and reset
 * operations report in the status text after their work is done. The resets alter only the working
 * copy; apply is what hands it to the store.
 */
#include "ViewModels/Horoscope/HoroscopeSettingsViewModel.h"

#include "Core/Text/NumberFormat.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Models/Messages/HoroscopeRuntimeSummaryMessage.h"
#include "Models/Messages/HoroscopeSettingsChangedMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsOptions.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"
#include "Services/Ui/UiThemeManager.h"

#include <memory>

namespace nv::ui {

namespace {

using Options = HoroscopeSettingsOptions;

QStringList localized(const OptionCatalogue& catalogue) {
    return Options::getLocalizedLabels(catalogue);
}

} // namespace

// The labels are resolved once here, so a later language change does not reach the lists of an
// existing object. The year lengths and the divisional print options are taken as the catalogue
// gives them, without the localizing helper.
HoroscopeSettingsViewModel::HoroscopeSettingsViewModel(HoroscopeSettingsStore store, QObject* parent)
    : ViewModelBase(parent)
    , m_store(store)
    , m_ayanamsaMethods(localized(Options::ayanamsaMethod()))
    , m_ayanamsaOffsetSigns(localized(Options::ayanamsaOffsetSign()))
    , m_timeZoneSigns{QStringLiteral("+"), QStringLiteral("-")}
    , m_latitudeDirections{LocalizationService::getString(QStringLiteral("NvString.Common.North")),
                           LocalizationService::getString(QStringLiteral("NvString.Common.South"))}
    , m_longitudeDirections{LocalizationService::getString(QStringLiteral("NvString.Common.East")),
                            LocalizationService::getString(QStringLiteral("NvString.Common.West"))}
    , m_yoginiDasaGrahas(localized(Options::yoginiDasaGraha()))
    , m_dasaYearLengths(Options::dasaYearLength().labels)
    , m_dhivamanaMethods(localized(Options::dhivamanaMethod()))
    , m_specialAvasthaMethods(localized(Options::specialAvasthaMethod()))
    , m_grahaDrushtiMethods(localized(Options::grahaDrushtiMethod()))
    , m_grahaYogaMethods(localized(Options::grahaYogaMethod()))
    , m_rahuKetuModes(localized(Options::rahuKetuMode()))
    , m_planetPositionModes(localized(Options::planetPositionMode()))
    , m_arudhaLordTypes(localized(Options::arudhaLordType()))
    , m_kpSignificatorAspectRules(localized(Options::kpSignificatorAspectRule()))
    , m_mandiMethods(localized(Options::mandiMethod()))
    , m_kalaUpagrahaTimings(localized(Options::kalaUpagrahaTiming()))
    , m_arudhaExceptionModes(localized(Options::arudhaExceptionMode()))
    , m_chartStyles(localized(Options::chartStyle()))
    , m_sunriseDefinitions(localized(Options::sunriseDefinition()))
    , m_bhavaSystems(localized(Options::bhavaSystem()))
    , m_printFooterModes(localized(Options::printFooterMode()))
    , m_dasaPrintMethods(localized(Options::dasaPrintMethod()))
    , m_divisionalPrintSelectionOptions(Options::divisionalPrintSelectionOptions()) {
    m_settings = m_store.load();
    m_settingsTransferStatus = LocalizationService::format(
        QStringLiteral("NvString.Settings.Status.StoredAt"), HoroscopeSettingsStore::getSettingsPath());
    // The first load is assigned directly instead of through setSettings, so the derived text and
    // row need this call; without it they would stay empty and 0.
    syncDerivedSelections();
}

void HoroscopeSettingsViewModel::setSettings(HoroscopeSettings settings) {
    // Every replacement is a change: the records have no equality to tell otherwise.
    m_settings = std::move(settings);
    notifyChanged("settings");
    // The derived text and row are refreshed only after this signal and raise signals of their
    // own, so a listener that shows them should follow those.
    emit settingsChanged();
    syncDerivedSelections();
}

// Unchanged text ends here. Empty text is kept as the shown value, but the stored length stays, so
// clearing the field while typing does not lose the number.
void HoroscopeSettingsViewModel::setSelectedDasaYearLength(const QString& text) {
    if (!setField(m_selectedDasaYearLength, text, "selectedDasaYearLength",
                  &HoroscopeSettingsViewModel::selectedDasaYearLengthChanged))
        return;
    if (text.isEmpty())
        return;
    // QLocale reads surrounding blanks, a sign, group separators and an exponent, as typed text may have.
    bool ok = false;
    // A failed read yields 0.0, which is why the stored length is touched only when ok is set.
    // With a decimal comma locale "365,25" is stored as 365.25.
    const double value = LocalizationService::currentLocale().toDouble(text, &ok);
    if (ok)
        m_settings.calculation.dasaYearLength = value;
}

// Row positions and stored codes are different numberings, so the row is translated before it is
// stored; syncDerivedSelections does the opposite translation.
void HoroscopeSettingsViewModel::setSelectedYoginiDasaGrahaIndex(int row) {
    // A stored code that already maps to the shown row stays as stored (0 and 15 both show row 0).
    if (setField(m_selectedYoginiDasaGrahaIndex, row, "selectedYoginiDasaGrahaIndex",
                 &HoroscopeSettingsViewModel::selectedYoginiDasaGrahaIndexChanged))
        m_settings.calculation.yoginiDasaGrahaIndex = Options::getYoginiDasaGrahaLegacyValue(row);
}

void HoroscopeSettingsViewModel::setSettingsTransferStatus(const QString& text) {
    setField(m_settingsTransferStatus, text, "settingsTransferStatus",
             &HoroscopeSettingsViewModel::settingsTransferStatusChanged);
}

// Formats with the same locale that setSelectedDasaYearLength parses with, so the text it produces
// can be read back by that setter. Call it after any replacement of m_settings that bypasses
// setSettings.
void HoroscopeSettingsViewModel::syncDerivedSelections() {
    setSelectedDasaYearLength(NumberFormat::format(m_settings.calculation.dasaYearLength, u"0.####",
                                                   LocalizationService::currentLocale()));
    setSelectedYoginiDasaGrahaIndex(
        Options::getYoginiDasaGrahaSelectionIndex(m_settings.calculation.yoginiDasaGrahaIndex));
}

std::optional<QString> HoroscopeSettingsViewModel::apply() {
    // The error is kept rather than returned at once, because the announcement and the
    // recalculation below must run either way.
    const std::optional<QString> writeError = m_store.save(m_settings);
    // The messages carry what the store gives back after the save, not the working copy, as one
    // constant snapshot that later edits in the tabs cannot alter.
    auto saved = std::make_shared<const HoroscopeSettings>(m_store.load());
    if (!writeError)
        setSettingsTransferStatus(
            LocalizationService::format(QStringLiteral("NvString.Settings.Status.AppliedAndSaved"),
                                        HoroscopeSettingsStore::getSettingsPath()));

    // Read once, so that the request and the metadata sent further down belong to the same chart.
    // A chart with a request keeps it with the saved settings laid over it; otherwise a default
    // request is built from the settings alone.
    const CalculationBoundary::Chart chart = CalculationBoundary::currentChart();
    auto refresh = std::make_shared<const TathKalaCalculationRequest>(
        chart.request ? HoroscopeSettingsRuntime::applyGlobalOverrides(*chart.request, *saved)
                      : HoroscopeSettingsRuntime::createDefaultRequest(*saved));

    Messenger& messenger = Messenger::instance();
    // The settings go out before the calculation is requested, and both messages are built from
    // the same refresh request, so they cannot disagree.
    messenger.send(HoroscopeSettingsChangedMessage{saved, saved->displayCharts.defaultChartStyle, *refresh});
    messenger.send(HoroscopeRuntimeSummaryMessage{HoroscopeSettingsRuntime::buildRuntimeSummary(*saved)});
    messenger.send(CalculateHoroscopeMessage{refresh, chart.metadata});
    return writeError;
}

void HoroscopeSettingsViewModel::reload() {
    setSettings(m_store.load());
    setSettingsTransferStatus(LocalizationService::format(
        QStringLiteral("NvString.Settings.Status.ReloadedFrom"), HoroscopeSettingsStore::getSettingsPath()));
}

void HoroscopeSettingsViewModel::import(const QString& path) {
    // The file is read before setSettings is entered, so an exception leaves this function with
    // m_settings and the status untouched.
    setSettings(m_store.import(path));
    setSettingsTransferStatus(
        LocalizationService::format(QStringLiteral("NvString.Settings.Status.ImportedFrom"), path));
}

std::optional<QString> HoroscopeSettingsViewModel::exportTo(const QString& path) {
    // An error returns before the status is set, so the "exported" text appears only after a
    // successful write.
    if (auto error = HoroscopeSettingsStore::saveToPath(m_settings, path))
        return error;
    setSettingsTransferStatus(
        LocalizationService::format(QStringLiteral("NvString.Settings.Status.ExportedTo"), path));
    return std::nullopt;
}

// Changes a copy and hands it over whole, so the replacement is announced and the year length text
// and yogini row follow the default numbers. The other sections keep their unapplied edits.
void HoroscopeSettingsViewModel::resetCalculation() {
    HoroscopeSettings copy = m_settings;
    copy.calculation = CalculationSettings{};
    setSettings(std::move(copy));
    setSettingsTransferStatus(
        LocalizationService::getString(QStringLiteral("NvString.Settings.Status.ResetCalculations")));
}

void HoroscopeSettingsViewModel::resetDisplay() {
    HoroscopeSettings copy = m_settings;
    copy.displayCharts = DisplayChartSettings{};
    setSettings(std::move(copy));
    // Must follow the replacement above, since fresh display settings would overwrite the theme's
    // colours. It replaces the copy a second time, so settingsChanged fires twice for one reset.
    updateDisplayColorsFromTheme(UiThemeManager::current().id);
    setSettingsTransferStatus(
        LocalizationService::getString(QStringLiteral("NvString.Settings.Status.ResetDisplay")));
}

void HoroscopeSettingsViewModel::resetPrint() {
    HoroscopeSettings copy = m_settings;
    copy.printExport = PrintExportSettings{};
    setSettings(std::move(copy));
    setSettingsTransferStatus(
        LocalizationService::getString(QStringLiteral("NvString.Settings.Status.ResetPrint")));
}

void HoroscopeSettingsViewModel::resetAll() {
    HoroscopeSettings fresh;
    // Fresh settings start from defaults throughout, so whatever has to survive a full reset must
    // be carried over by hand here, before m_settings is replaced.
    fresh.profileText = m_settings.profileText;
    setSettings(std::move(fresh));
    updateDisplayColorsFromTheme(UiThemeManager::current().id);
    setSettingsTransferStatus(
        LocalizationService::getString(QStringLiteral("NvString.Settings.Status.ResetAll")));
}

// Only the colours assigned below change; the rest of the colour and font section keeps its
// values. Lines take the theme's text colour.
void HoroscopeSettingsViewModel::updateDisplayColorsFromTheme(const QString& themeId) {
    const ChartColorDefaults colors = UiThemeManager::getChartDefaults(themeId);
    HoroscopeSettings copy = m_settings;
    ColorFontSettings& screen = copy.displayCharts.colorsAndFonts;
    screen.textColor = colors.textColor;
    screen.subPlanetColor = colors.subPlanetColor;
    screen.specialColor = colors.specialColor;
    screen.planetLordColor = colors.planetLordColor;
    screen.planetColor = colors.planetColor;
    screen.lineColor = colors.textColor;
    setSettings(std::move(copy));
}

} // namespace nv::ui
