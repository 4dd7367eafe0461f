/*
 * Draws parts of one calculated chart through the program's own controls, without showing them,
 * and saves what each widget grabs. saveChartControlShots applies a theme, then calls kpShot,
 * houseShot and ashtakaVargaShot for each size. Each of these throws std::runtime_error when its
 * part of the result is absent and returns false when the file cannot be written. The theme is
 * shared by the whole application, so it is applied before the controls are built.
 */
#include "ChartControlShots.h"

#include "Controls/Horoscope/AshtakaVargaChartControl.h"
#include "Controls/Horoscope/HouseChartControl.h"
#include "Controls/Horoscope/KpChartControl.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"

#include <QApplication>
#include <QGridLayout>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

using nv::LocalizationService;
using nv::ui::UiThemeManager;

bool saveWidget(QWidget& widget, const QString& file) {
    if (widget.grab().save(file))
        return true;
    QTextStream(stderr) << "cannot write " << file << "\n";
    return false;
}

bool kpShot(const QString& file, int size, const nv::TathKalaCalculationResult& result) {
    if (!result.kpChart || !result.kpChart->chart)
        throw std::runtime_error("the server's answer holds no KP chart");
    const nv::KpChartDto& chart = *result.kpChart->chart;
    nv::ui::KpChartControl control;
    control.setAutoFillBackground(true);
    control.setChart(chart);
    // The double fmod brings negative longitudes into range too: -30 stays -30, becomes 330 and
    // stays 330. Divided by 30 that is 11, so the one-based sign number is 12.
    const double ascendant = std::fmod(std::fmod(chart.ascendantLongitude.value(), 360) + 360, 360);
    control.setAscendantName(LocalizationService::getSignName(static_cast<int>(ascendant / 30) + 1));
    // As its widget shows it: never narrower than the width at which its entries read whole.
    const int width = std::max(size, control.readableWidth());
    // The height follows from the final width. The file name keeps the requested size, so the
    // picture may be wider than its name says.
    control.resize(width, control.heightForWidth(width));
    return saveWidget(control, file);
}

bool houseShot(const QString& file, int size, const nv::TathKalaCalculationResult& result) {
    if (!result.houseCusps || !result.tathKalaChart)
        throw std::runtime_error("the server's answer holds no house cusps or planets");
    nv::ui::HouseChartControl control;
    control.setAutoFillBackground(true);
    nv::ui::bindHouseChartTheme(control);
    control.setHouseCusps(result.houseCusps);
    control.setPlanets(result.tathKalaChart->planets);
    // first() needs a non-empty list, so both a missing and an empty list leave no planet
    // selected.
    if (result.tathKalaChart->planets && !result.tathKalaChart->planets->isEmpty())
        control.setSelectedPlanetName(result.tathKalaChart->planets->first().name);
    // As on screen, where the chart is never drawn smaller than the side at which its names read whole.
    const int side = std::max(size, control.readableSide());
    control.resize(side, side);
    return saveWidget(control, file);
}

bool ashtakaVargaShot(const QString& file, int size, const nv::TathKalaCalculationResult& result) {
    if (!result.ashtakaVarga || !result.ashtakaVarga->points)
        throw std::runtime_error("the server's answer holds no ashtakavarga table");
    // Indexed together with the rows of points: row i is drawn under title i, so the order here
    // must match the order of the table, with the total last.
    static const char* titles[] = {"Planet.Sun",     "Planet.Moon",  "Planet.Mars",   "Planet.Mercury",
                                   "Planet.Jupiter", "Planet.Venus", "Planet.Saturn", "Common.Total"};
    QWidget page;
    page.setAutoFillBackground(true);
    auto* grid = new QGridLayout(&page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    const QList<QList<int>>& rows = *result.ashtakaVarga->points;
    for (int i = 0; i < 8; ++i) {
        auto* chart = new nv::ui::AshtakaVargaChartControl(&page);
        chart->setTitle(
            LocalizationService::getString(QStringLiteral("NvString.") + QString::fromLatin1(titles[i])));
        // A table with fewer than eight rows leaves the remaining charts titled but without
        // points; rows past the eighth are not drawn.
        if (i < rows.size())
            chart->setPoints(rows[i]);
        // Four charts to a row, two rows. For size 400 each side is 200, so the grid asks for 4 *
        // 200 + 3 * 8 = 824 by 2 * 200 + 8 = 408 pixels.
        chart->setFixedSize(size / 2, size / 2);
        grid->addWidget(chart, i / 4, i % 4);
    }
    page.adjustSize();
    return saveWidget(page, file);
}

} // namespace

bool saveChartControlShots(const QDir& folder, const QString& language,
                           const nv::TathKalaCalculationResult& result) {
    const QString before = UiThemeManager::current().id;
    const QString lang = language.left(2);
    bool ok = true;
    for (const QString& theme : {QStringLiteral("nv-light"), QStringLiteral("nv-dark")}) {
        UiThemeManager::apply(qApp, theme);
        const QString shade = theme.mid(3);
        for (const int size : {400, 700}) {
            const auto name = [&](const char* kind) {
                return folder.filePath(QStringLiteral("%1-colombo-%2-%3-%4.png")
                                           .arg(QString::fromLatin1(kind), lang, shade)
                                           .arg(size));
            };
            // Once a picture fails, the && chain skips all later ones, but the loops run out
            // normally and the earlier theme is still applied again below.
            ok = ok && kpShot(name("kp"), size, result) && houseShot(name("house"), size, result) &&
                 ashtakaVargaShot(name("ashtakavarga"), size, result);
        }
    }
    UiThemeManager::apply(qApp, before);
    return ok;
}
