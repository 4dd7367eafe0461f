/*
 * Shows a chart on the left and a scrolling text on the right. The constructor builds both panes
 * empty; setDataContext fills them from the view model. The chart is mapped to houses with the
 * display settings as stored at that moment, so a later change of settings shows only after the
 * context is set again. The text is turned into HTML line by line to control its line height.
 */
#include "Views/Horoscope/Windows/DasaEntryChartWindow.h"

#include "Controls/Horoscope/NatalChartControl.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/Horoscope/DasaEntryChartViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Horoscope/Windows/InfoWindowParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nv::ui {

DasaEntryChartWindow::DasaEntryChartWindow(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("DasaEntryChartWindow"));
    resize(900, 500);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(0);

    m_chartColumn = new QWidget(this);
    // The column's right margin of 12 is the gap between the panels, since the grid's spacing is
    // 0. At the opening width of 900 the chart panel gets 500 - 12 = 488 and the text panel 900 -
    // 24 - 500 = 376; only the text panel grows with the window.
    m_chartColumn->setFixedWidth(500);
    auto* columnBox = new QVBoxLayout(m_chartColumn);
    columnBox->setContentsMargins(0, 0, 12, 0);
    auto* chartPanel = new QFrame(m_chartColumn);
    StyleClasses::set(chartPanel, {QStringLiteral("mainPanel")});
    auto* chartBox = new QVBoxLayout(chartPanel);
    chartBox->setContentsMargins(1, 1, 1, 1);
    m_chart = new NatalChartControl(chartPanel);
    chartBox->addWidget(m_chart);
    columnBox->addWidget(chartPanel);
    grid->addWidget(m_chartColumn, 0, 0);

    auto* infoPanel = new QFrame(this);
    StyleClasses::set(infoPanel, {QStringLiteral("mainPanel")});
    auto* infoBox = new QVBoxLayout(infoPanel);
    infoBox->setContentsMargins(16, 16, 16, 16);
    auto* scroll = new QScrollArea(infoPanel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_info = new QLabel;
    m_info->setTextFormat(Qt::RichText);
    m_info->setWordWrap(true);
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    scroll->setWidget(m_info);
    infoBox->addWidget(scroll);
    grid->addWidget(infoPanel, 0, 1);
    grid->setColumnStretch(1, 1);
    InfoWindowParts::centreOnScreen(this);
}

void DasaEntryChartWindow::setDataContext(QObject* model) {
    m_model = model;
    auto* entry = qobject_cast<DasaEntryChartViewModel*>(model);
    // Null or another class of model leaves the panes as they were.
    if (!entry)
        return;
    setWindowTitle(entry->title());
    const HoroscopeSettings settings = HoroscopeSettingsStore().load();
    m_chart->setHouses(ChartMapper::mapToHouses(std::make_shared<const ChartDto>(entry->chart()), std::nullopt,
                                                &settings.displayCharts));
    // Font size 16 at a line height of 24; the text is the server's, shown as plain text.
    QStringList lines;
    // Empty lines are kept, and the trailing space gives them a height: two lines with a blank one
    // between become three paragraphs. Escaping is needed because the label reads rich text.
    for (const QString& line : entry->infoText().split(QLatin1Char('\n')))
        lines << QStringLiteral("<p style=\"margin:0; line-height:24px;\">%1&nbsp;</p>").arg(line.toHtmlEscaped());
    m_info->setText(QStringLiteral("<div style=\"font-size:16px;\">%1</div>").arg(lines.join(QString())));
}

} // namespace nv::ui
