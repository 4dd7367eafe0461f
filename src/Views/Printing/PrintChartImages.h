#pragma once

#include "Models/Chart/ChartDto.h"
#include "Models/Chart/ChartRenderingModel.h"
#include "Models/Chart/NatalChartHouse.h"
#include "Models/Horoscope/NatalChartStyle.h"
#include "Models/Kp/KpChartDto.h"
#include "Models/Printing/PrintArt.h"
#include "Models/Settings/HoroscopeSettings.h"

#include <QImage>
#include <QList>
#include <QPicture>
#include <QString>

#include <optional>

class QWidget;

namespace nv::ui {

class SripatiViewModel;

/// The charts of print pages: rasi-style charts recorded as vector pictures, the KP chart, the Sudarshana
/// chakra and the Sripati bhava chart as bitmaps of their controls drawn off screen at twice their size,
/// and the snapshots of on-screen controls the preview scales onto a page. Print colours are fixed, so a
/// printout looks the same under every theme. UI thread, except scaleBitmapStatic.
class PrintChartImages {
public:
    /// The sign of the first box numbered house 1; Aries (1) when there is none.
    [[nodiscard]] static int signOfHouseOne(const QList<NatalChartHouse>& houses);
    /// The renderer's parameters of a print chart: white, house numbers, the ascendant's sign and degree.
    /// No first-house sign means the sign of house 1.
    [[nodiscard]] static ChartRenderingModel chartModel(const QList<NatalChartHouse>& houses,
                                                        NatalChartStyle style,
                                                        const std::optional<QString>& centerTitle,
                                                        double ascendant, std::optional<int> firstHouseSign);
    /// A chart recorded on a square of `size` units, white, with house numbers. No first-house sign
    /// means the sign of house 1.
    [[nodiscard]] static QPicture chartPicture(const QList<NatalChartHouse>& houses, NatalChartStyle style,
                                               const std::optional<QString>& centerTitle, double ascendant,
                                               std::optional<int> firstHouseSign, int size);
    /// The bhava chart of the current result at 400; none without a current result.
    [[nodiscard]] static std::optional<QList<PrintArt>> bhavaChartImage(const HoroscopeSettings& settings);

    [[nodiscard]] static PrintArt renderKpChartForPrint(const KpChartDto& chart, const QString& ascendantName,
                                                        int width);
    [[nodiscard]] static PrintArt renderSudarshanaForPrint(const ChartDto& chart);
    [[nodiscard]] static PrintArt renderSripatiChartForPrint(const SripatiViewModel& vm);
    /// The control laid out at width × height inside a white frame, drawn at twice that size.
    [[nodiscard]] static QImage rasterControl(QWidget* control, int width, int height);
    /// rasterControl as art of width × height units. Takes ownership of the control.
    [[nodiscard]] static PrintArt renderControlForPrint(QWidget* control, int width, int height);

    /// The control as it shows, at its laid-out size; none for no control or one without a size.
    [[nodiscard]] static std::optional<QImage> captureControl(QWidget* control);
    /// A new width × height bitmap, white, with the source stretched over all of it; none without a
    /// source or a size.
    [[nodiscard]] static std::optional<QImage> scaleBitmapStatic(const std::optional<QImage>& source,
                                                                 int width, int height);
};

} // namespace nv::ui
