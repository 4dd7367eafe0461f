#pragma once

#include "Models/Settings/DivisionalParivrittiOption.h"
#include "Models/Settings/DivisionalPrintChartOption.h"
#include "Models/Settings/DivisionalPrintSelectionOption.h"
#include "Models/Settings/OptionCatalogue.h"
#include "Models/Settings/PrintPlanetSlot.h"

#include <QList>

namespace nv {

/// The fixed choice lists of the horoscope settings and the labels shown for stored codes. The tables
/// are built once on first use and never change, so any thread may read them. Every look-up of a
/// stored code goes through getLabel, so a code outside a table shows the fallback row's text.
class HoroscopeSettingsOptions {
public:
    static const OptionCatalogue& ayanamsaMethod();
    static const OptionCatalogue& ayanamsaOffsetSign();
    /// Rows of the Yogini dasa graha list; the stored codes are yoginiDasaGrahaLegacyValue(row).
    static const OptionCatalogue& yoginiDasaGraha();
    /// Labels only: the two year lengths are shown as numbers, untranslated.
    static const OptionCatalogue& dasaYearLength();
    static const OptionCatalogue& dhivamanaMethod();
    static const OptionCatalogue& specialAvasthaMethod();
    static const OptionCatalogue& grahaDrushtiMethod();
    static const OptionCatalogue& grahaYogaMethod();
    static const OptionCatalogue& rahuKetuMode();
    static const OptionCatalogue& planetPositionMode();
    static const OptionCatalogue& arudhaLordType();
    static const OptionCatalogue& kpSignificatorAspectRule();
    static const OptionCatalogue& mandiMethod();
    static const OptionCatalogue& kalaUpagrahaTiming();
    static const OptionCatalogue& arudhaExceptionMode();
    static const OptionCatalogue& chartStyle();
    static const OptionCatalogue& sunriseDefinition();
    static const OptionCatalogue& bhavaSystem();
    static const OptionCatalogue& printFooterMode();
    static const OptionCatalogue& dasaPrintMethod();

    static const QList<PrintPlanetSlot>& printPlanetSlots();
    static const QStringList& divisionalChartKeys();
    static const QList<DivisionalPrintChartOption>& divisionalPrintChartOptions();
    static const QStringList& parivrittiKeys();
    static const QList<DivisionalParivrittiOption>& divisionalParivrittiOptions();
    /// The chart choices of the twelve default divisional print slots, in slot order.
    static const QList<int>& defaultDivisionalPrintSlotValues();

    /// The localized text of each key in the current language. Throws std::logic_error when the two
    /// lists differ in length (a wrong edit of a table).
    static QStringList getLocalizedLabels(const QStringList& keys, const QStringList& labels);
    static QStringList getLocalizedLabels(const OptionCatalogue& catalogue);
    /// The text of row `index`, or of `fallbackIndex` when index is outside the labels. Throws
    /// std::out_of_range only for a fallback row that does not exist.
    static QString getLabel(const QStringList& keys, const QStringList& labels, int index, int fallbackIndex);
    static QString getLabel(const OptionCatalogue& catalogue, int index, int fallbackIndex);
    /// The ayanamsa method's label; a method outside the catalogue shows Lahiri's.
    static QString getStandardAyanamsaName(int method);
    /// The name of an ayanamsa choice as the status bar shows it: the method's label, and for the custom
    /// method 7 its offset from Lahiri too, e.g. "Custom ayanamsa (Chitra Paksha / Lahiri −23°05′09″)".
    /// Sign 0 adds the offset; any other sign subtracts it.
    static QString getAyanamsaName(int method, int sign, double degrees, double minutes, double seconds);

    /// Stored Yogini dasa graha code to its row; unknown codes (0 among them) show row 0.
    static int getYoginiDasaGrahaSelectionIndex(int storedValue);
    /// Row to stored code; row 0 and unknown rows store 2.
    static int getYoginiDasaGrahaLegacyValue(int row);

    /// Built afresh in the current language on every call: 23 "legacy:" charts, then 11 "pariv:" ones.
    static QList<DivisionalPrintSelectionOption> divisionalPrintSelectionOptions();
};

} // namespace nv
