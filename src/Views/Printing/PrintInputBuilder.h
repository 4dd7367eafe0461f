#pragma once

#include "Core/Time/DateTime.h"
#include "Models/Chart/ChartRenderingModel.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/TathKalaGridRowDto.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Models/Printing/HouseCuspPrintRow.h"
#include "Models/Printing/PrintDocumentInput.h"
#include "Models/Printing/PrintDocumentType.h"
#include "Models/Settings/DisplayChartSettings.h"
#include "Models/Settings/HoroscopeSettings.h"

#include <QCoro/QCoroTask>

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace nv::ui {

class AshtakaVargaViewModel;
class ChartsViewModel;
class HouseChartViewModel;
class KpViewModel;
class MainHoroscopeViewModel;
class SripatiViewModel;

/// Gathers what a print document shows into one PrintDocumentInput: the current chart, a private copy of
/// the settings, the server's printout texts and the printed tab's view model. Each build awaits its data
/// first and gives no input when the data are missing; server and renderer failures reach the caller.
class PrintInputBuilder {
public:
    using Input = std::optional<PrintDocumentInput>;
    using Result = std::shared_ptr<const TathKalaCalculationResult>;

    /// The sheets of a booklet printed without choosing: 1, 2, 3, 4.
    [[nodiscard]] static const QList<int>& defaultBookSheets();

    /// A view model of another kind than the one the document takes counts as none.
    static QCoro::Task<Input> buildInputFor(PrintDocumentType type, QObject* viewModel, QList<int> sheets,
                                            DateTime printDate);

    static QCoro::Task<Input> buildHoroscopePrintInput(MainHoroscopeViewModel* vm);
    static QCoro::Task<Input> basePrintInput(PrintDocumentType type);
    static QCoro::Task<Input> buildGrahaDetailPrintInput(MainHoroscopeViewModel* vm);
    static QCoro::Task<Input> buildVargaPrintInput(MainHoroscopeViewModel* vm, DateTime printDate);
    /// One chart of the divisional page: what the renderer is handed, and the caption under it.
    struct SlotChart {
        ChartRenderingModel model;
        QString caption;
    };
    /// The divisional page's charts in slot order, at most 12; none without a current chart.
    static QCoro::Task<std::optional<QList<SlotChart>>> divisionalSlotCharts(DateTime printDate);
    static QCoro::Task<Input> buildBookPrintInput(MainHoroscopeViewModel* vm, QList<int> sheets,
                                                  DateTime printDate);
    static QCoro::Task<Input> buildChartPagePrintInput(MainHoroscopeViewModel* vm);
    static QCoro::Task<Input> buildDasaPrintInput(PrintDocumentType type, DateTime printDate);
    static QCoro::Task<Input> buildAshtakaVargaPrintInput(AshtakaVargaViewModel* vm);
    static QCoro::Task<Input> buildHouseCuspsPrintInput(HouseChartViewModel* vm);
    static QCoro::Task<Input> buildKpPrintInput(KpViewModel* vm, bool details);
    static QCoro::Task<Input> buildSripatiPrintInput(SripatiViewModel* vm);
    static QCoro::Task<Input> buildSarvatobhadraPrintInput(ChartsViewModel* vm);
    static QCoro::Task<Input> buildSudarshanaPrintInput();

    static QCoro::Task<QList<TathKalaGridRowDto>>
    printGridRows(Result result, std::optional<NatalChartDivisionOption> division);
    static QCoro::Task<QList<TathKalaGridRowDto>> bookGridRows(Result result, DisplayChartSettings display);
    /// The profile's footer, or "Nerivale Cloud" when blank, then "  •  " and today's date.
    [[nodiscard]] static QString printFooterText(const HoroscopeSettings& settings);
    /// None without a current chart.
    static QCoro::Task<std::optional<QString>> currentFooterSentence();
    [[nodiscard]] static HouseCuspPrintRow toPrintRow(const HouseCuspPrintRow& row) { return row; }
    /// "#AARRGGBB" of a colour; "#FFFFFFFF" for none.
    [[nodiscard]] static QString colorText(const std::optional<QColor>& color);
};

} // namespace nv::ui
