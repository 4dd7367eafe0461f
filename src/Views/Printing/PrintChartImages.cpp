/*
 * Makes chart art for printing in two ways. Rasi-style charts go through chartModel() and are
 * recorded as pictures without a widget. The other charts create a control, give it data and fixed
 * colours, and pass it to renderControlForPrint(), which draws it inside a white off-screen frame
 * and deletes it along with that frame. Two further helpers copy a control already on screen and
 * stretch a bitmap to a given size.
 */
#include "PrintChartImages.h"

#include "Controls/Horoscope/ChartImageGenerator.h"
#include "Controls/Horoscope/HouseChartControl.h"
#include "Controls/Horoscope/KpChartControl.h"
#include "Controls/Horoscope/SudarshanaChakraControl.h"
#include "Models/Chart/ChartRenderingModel.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Printing/HoroscopePrintDocument.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/SripatiViewModel.h"
#include "Views/Controls/ControlImageClipboard.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace nv::ui {

namespace {

QBrush solid(const QString& color) {
    return QBrush(QColor(color));
}

// The frame gets its white through its own palette and paints it itself, so no style sheet of the
// current theme reaches the print image.
class WhiteFrame : public QWidget {
public:
    explicit WhiteFrame(QWidget* child) {
        // Lets show() run the usual polishing and layout without a window appearing on screen.
        setAttribute(Qt::WA_DontShowOnScreen);
        setAttribute(Qt::WA_StyledBackground, false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // Adding the child to the layout makes the frame its parent, so the frame deletes it.
        layout->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
    }
};

} // namespace

int PrintChartImages::signOfHouseOne(const QList<NatalChartHouse>& houses) {
    for (const NatalChartHouse& house : houses)
        if (house.houseNumber == 1)
            return house.signNumber;
    return 1;
}

ChartRenderingModel PrintChartImages::chartModel(const QList<NatalChartHouse>& houses, NatalChartStyle style,
                                                 const std::optional<QString>& centerTitle, double ascendant,
                                                 std::optional<int> firstHouseSign) {
    ChartRenderingModel model;
    model.houses = houses;
    model.chartStyle = static_cast<int>(style);
    model.chartTypeName = centerTitle;
    // Each sign spans 30 degrees: an ascendant of 95.5 gives 95.5 / 30 = 3.18, floored to 3, plus
    // 1 is sign 4. Normalising first keeps the number within 1 to 12 for negative angles or those
    // past a full turn.
    const int sign = static_cast<int>(std::floor(ChartMapper::normalize360(ascendant) / 30.0)) + 1;
    model.ascendantName = ChartMapper::getDefaultSignName(sign);
    model.ascendantSputa = CalculationBoundary::formatDegree(ascendant);
    model.showHouseNumbers = true;
    model.firstSignNumber = firstHouseSign.value_or(signOfHouseOne(houses));
    model.backgroundColor = QStringLiteral("#FFFFFF");
    return model;
}

QPicture PrintChartImages::chartPicture(const QList<NatalChartHouse>& houses, NatalChartStyle style,
                                        const std::optional<QString>& centerTitle, double ascendant,
                                        std::optional<int> firstHouseSign, int size) {
    return ChartImageGenerator().generatePicture(
        chartModel(houses, style, centerTitle, ascendant, firstHouseSign), size);
}

std::optional<QList<PrintArt>> PrintChartImages::bhavaChartImage(const HoroscopeSettings& settings) {
    const CalculationBoundary::Result result = CalculationBoundary::currentResult();
    // The chart can be absent even when there is a result, so both are tested before the chart is
    // dereferenced.
    if (!result || !result->tathKalaChart)
        return std::nullopt;
    const ChartDto& chart = *result->tathKalaChart;
    // Missing cusps go to the mapper as an empty list, so only a missing chart stops the image
    // from being made.
    const QList<NatalChartHouse> houses = ChartMapper::mapToBhavaHouses(
        chart, result->houseCusps.value_or(QList<HouseCuspDto>()), &settings.displayCharts);
    // Passing no first-house sign lets chartModel() take it from the mapped houses.
    return QList<PrintArt>{
        chartPicture(houses, static_cast<NatalChartStyle>(settings.displayCharts.defaultChartStyle),
                     LocalizationService::getString(QStringLiteral("NvString.Option.Divisional.Bhava")),
                     double(chart.ascendantLongitude), std::nullopt, 400)};
}

PrintArt PrintChartImages::renderKpChartForPrint(const KpChartDto& chart, const QString& ascendantName,
                                                 int width) {
    // Created without a parent and never deleted here, because renderControlForPrint() takes it
    // over. An early return added before that call would leak it.
    auto* control = new KpChartControl;
    control->setChart(chart);
    control->setAscendantName(ascendantName);
    // Asks for the light theme by name, not for the current theme, so a dark screen does not
    // change the printout.
    const ChartColorDefaults day = UiThemeManager::getChartDefaults(QStringLiteral("nv-light"));
    control->setForeground(solid(day.textColor));
    control->setLineBrush(solid(day.subPlanetColor));
    control->setPlanetBrush(solid(day.planetColor));
    control->setLordBrush(solid(day.planetLordColor));
    control->setSmallestTextFloor(false);
    // Multiplying before dividing keeps the integer arithmetic right: 500 gives 2000 / 5 = 400,
    // while 4 / 5 on its own would be 0.
    return renderControlForPrint(control, width, 4 * width / 5);
}

PrintArt PrintChartImages::renderSudarshanaForPrint(const ChartDto& chart) {
    auto* control = new SudarshanaChakraControl;
    control->setLeastTextSize(0);
    control->setChartData(chart);
    control->setForeground(solid(QStringLiteral("#1A2234")));
    control->setLineBrush(solid(QStringLiteral("#5A6A84")));
    control->setOuterRingBrush(solid(QStringLiteral("#EEF2FF")));
    control->setLagnaRingBrush(solid(QStringLiteral("#ECFDF5")));
    control->setMoonRingBrush(solid(QStringLiteral("#EFF6FF")));
    control->setSunRingBrush(solid(QStringLiteral("#FFF7ED")));
    control->setCenterFillBrush(solid(QStringLiteral("#FFFFFF")));
    return renderControlForPrint(control, 900, 900);
}

PrintArt PrintChartImages::renderSripatiChartForPrint(const SripatiViewModel& vm) {
    auto* control = new HouseChartControl;
    control->setHouseCusps(vm.bhavas());
    control->setPlanets(vm.planets());
    // The title is passed as a localization key, not as finished text.
    control->setCenterTitleKey(QStringLiteral("NvString.Sripati.BhavaChartTitle"));
    // Paper keeps the sizes the picture's radius makes.
    control->setSmallestTextSize(0.0);
    control->setForeground(solid(QStringLiteral("#1A2234")));
    control->setNakshatraRingBrush(solid(QStringLiteral("#5A6A84")));
    control->setRasiRingBrush(solid(QStringLiteral("#3F5A7A")));
    control->setHouseOddFillBrush(solid(QStringLiteral("#EEF2FF")));
    control->setHouseEvenFillBrush(solid(QStringLiteral("#FFFFFF")));
    control->setRingBorderBrush(solid(QStringLiteral("#5A6A84")));
    control->setCenterFillBrush(solid(QStringLiteral("#FFFFFF")));
    return renderControlForPrint(control, 900, 900);
}

QImage PrintChartImages::rasterControl(QWidget* control, int width, int height) {
    // The frame lives on the stack and owns the control, so the control is deleted when this
    // returns. It must be heap-allocated, and the caller must not touch it afterwards; passing a
    // control that is in use on screen would pull it out of its window.
    WhiteFrame frame(control);
    frame.setFixedSize(width, height);
    frame.show(); // off screen: lays the control out without a window appearing
    // Forces the layout now instead of waiting for the event loop; otherwise the control could be
    // drawn at a size other than the frame's.
    frame.layout()->activate();
    QImage image = ControlImageClipboard::render(&frame, 2.0);
    frame.hide();
    return image;
}

PrintArt PrintChartImages::renderControlForPrint(QWidget* control, int width, int height) {
    // This factor must match the one in rasterControl(): a 900 × 900 control becomes 1800 × 1800
    // pixels, which at 2.0 is 900 × 900 units on the page.
    return HoroscopePrintDocument::artFromBitmap(rasterControl(control, width, height), 2.0);
}

std::optional<QImage> PrintChartImages::captureControl(QWidget* control) {
    // A hidden control has no layout of its own in Qt: its size is only a default.
    if (!control || !control->isVisible() || control->width() <= 0 || control->height() <= 0)
        return std::nullopt;
    // Drawn directly, without a WhiteFrame, so the control keeps its parent and stays in its
    // window.
    return ControlImageClipboard::render(control, 1.0);
}

std::optional<QImage> PrintChartImages::scaleBitmapStatic(const std::optional<QImage>& source, int width,
                                                          int height) {
    // Works on images alone and touches no widget, which is what allows a call from outside the UI
    // thread.
    if (!source || source->isNull() || width <= 0 || height <= 0)
        return std::nullopt;
    QImage target(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled first; the white also shows through
    // where the source is transparent.
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Width and height scale independently, so proportions are not kept: a 400 × 200 source on a
    // 300 × 300 target shrinks to 0.75 across and grows to 1.5 down.
    painter.drawImage(QRectF(0, 0, width, height), *source, QRectF(source->rect()));
    return target;
}

} // namespace nv::ui
