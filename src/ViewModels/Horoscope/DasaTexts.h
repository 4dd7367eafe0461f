#pragma once

#include "Core/Time/DateTime.h"
#include "Models/Dasa/DasaMode.h"
#include "Models/Dasa/DasaPeriodDto.h"

#include <QList>
#include <QString>

namespace nv::ui {

/// The texts the dasa strip and the dasa widgets show over their rows, in the current language.
class DasaTexts {
public:
    /// "Vimsottari", "Yogini" or "Naarayana".
    [[nodiscard]] static QString modeName(DasaMode mode);
    /// The name of a drill level: 0 is "Maha Dasa" to 5 "Deha Antar Dasa"; other levels "Dasa".
    [[nodiscard]] static QString depthLabel(int level);
    /// "Vimsottari Maha Dasa" with nothing drilled; "Vimsottari: Ju > Sa [Vidasa]" below it.
    [[nodiscard]] static QString path(const QString& modeName, const QList<DasaPeriodDto>& drilled);
    /// "Running: <name> until <end>" for the first period holding `moment`, else `modeName`.
    [[nodiscard]] static QString summary(const QList<DasaPeriodDto>& rows, const DateTime& moment,
                                         const QString& modeName);
    /// "<start> - <end>" of a drilled period, as short dates.
    [[nodiscard]] static QString span(const DasaPeriodDto& period);
};

} // namespace nv::ui
