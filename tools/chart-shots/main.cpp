// Usage: nerivale-chart-shots <folder> [theme id]; run with QT_QPA_PLATFORM=offscreen.

#include "Controls/Horoscope/ChartImageGenerator.h"
#include "Controls/Horoscope/NatalChartControl.h"
#include "SampleChart.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: nerivale-chart-shots <folder> [theme id]\n";
        return 2;
    }
    const QDir folder(args[1]);
    nv::AppFonts::registerBundled();
    nv::ui::UiThemeManager::apply(&app, args.size() > 2 ? args[2] : QStringLiteral("nv-light"));

    const QList<std::pair<nv::ui::NatalChartStyle, QString>> styles = {
        {nv::ui::NatalChartStyle::SunIrregular, QStringLiteral("sun-irregular")},
        {nv::ui::NatalChartStyle::SunRegular, QStringLiteral("sun-regular")},
        {nv::ui::NatalChartStyle::Guru, QStringLiteral("guru")},
        {nv::ui::NatalChartStyle::Bringu, QStringLiteral("bringu")}};
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("si-LK")}) {
        nv::LocalizationService::apply(language);
        for (const auto& [style, name] : styles) {
            for (const QSize size : {QSize(500, 500), QSize(500, 300)}) {
                nv::ui::NatalChartControl control;
                control.setAutoFillBackground(true);
                control.setChartStyle(style);
                control.setFontFamily(nv::AppFonts::sinhalaFamily);
                control.setHouses(nv::test::sampleChartHouses());
                control.setExchanges(nv::test::sampleChartExchanges());
                control.setFirstSignNumber(4);
                control.setHighlightedHouseNumbers(QList<int>{1});
                control.setTitle(
                    nv::LocalizationService::getString(QStringLiteral("NvString.Option.Divisional.Rashi")));
                control.setAscendantName(nv::LocalizationService::getSignName(4));
                control.setAscendantSputa(QStringLiteral("12°34'"));
                control.resize(size);
                const QString file = folder.filePath(QStringLiteral("chart-%1-%2-%3x%4.png")
                                                         .arg(name, language.left(2))
                                                         .arg(size.width())
                                                         .arg(size.height()));
                if (!control.grab().save(file)) {
                    QTextStream(stderr) << "cannot write " << file << "\n";
                    return 1;
                }
            }
        }
    }
    // The print renderer's picture of the same chart, as the print pages play it.
    nv::LocalizationService::apply(QStringLiteral("en"));
    const nv::ui::ChartImageGenerator generator;
    for (const auto& [style, name] : styles) {
        nv::ChartRenderingModel model;
        model.chartStyle = static_cast<int>(style);
        model.houses = nv::test::sampleChartHouses();
        model.exchanges = nv::test::sampleChartExchanges();
        model.firstSignNumber = 4;
        model.highlightedHouseNumbers = QList<int>{1};
        model.title = QStringLiteral("Rashi");
        model.ascendantName = QStringLiteral("Cancer");
        model.ascendantSputa = QStringLiteral("12°34'");
        model.backgroundColor = QStringLiteral("#FFFFFF");
        model.shapeText = true;
        QImage image(600, 600, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.drawPicture(0, 0, generator.generatePicture(model, 600));
        }
        const QString file = folder.filePath(QStringLiteral("chart-picture-%1-600x600.png").arg(name));
        if (!image.save(file)) {
            QTextStream(stderr) << "cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
