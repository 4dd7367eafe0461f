/*
 * Shows a house chart and, below it, a strip of facts about the selected body. The constructor
 * builds the chart and the strip's label and value pairs; setViewModel hands the chart its click
 * command and connects the model's signals. Changed cusps or planets go through showChart, a
 * changed selection or language through showSelection. The strip's values are filled by position,
 * so the order of the label keys and that of the texts in showSelection must stay the same.
 */
#include "Views/Horoscope/Regions/HouseChartWidget.h"

#include "Controls/Horoscope/HouseChartControl.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/PlanetRowNames.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/HouseChartViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/FlowLayout.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// The order counts: the constructor makes one value label for each key, and showSelection writes
// planet, sign, longitude, nakshatra, status and lord into them by index. A key added or moved
// here needs the same change there.
const char* const pairLabelKeys[] = {
    "NvString.HouseChart.NameLabel",      "NvString.HouseChart.SignLabel", "NvString.HouseChart.LongitudeLabel",
    "NvString.HouseChart.NakshatraLabel", "NvString.HouseChart.BalaLabel", "NvString.HouseChart.LordsLabel",
};

} // namespace

HouseChartWidget::HouseChartWidget(QWidget* parent)
    : WidgetFrame(parent) {
    setObjectName(QStringLiteral("HouseChartWidget"));
    addHeadBand(QStringLiteral("NvString.HouseChart.Title"));

    m_chart = new HouseChartControl;
    m_chart->setObjectName(QStringLiteral("HouseChart"));
    column()->addWidget(readableChartArea(m_chart), 1);
    ThemeBind::onEveryTheme(m_chart, [this] { bindHouseChartTheme(*m_chart); });

    auto* strip = new QFrame;
    strip->setObjectName(QStringLiteral("SelectionStrip"));
    m_strip = strip;
    ThemeBind::onEveryTheme(strip, [strip] {
        // The colour is written into the sheet as text, so the sheet has to be composed again for
        // each theme. The selector names the strip so that the border does not spread to frames
        // inside it.
        strip->setStyleSheet(QStringLiteral("QFrame#SelectionStrip { border: none; border-top: 1px solid %1; }")
                                 .arg(ThemeBind::colorText(QStringLiteral("SystemControlForegroundBaseLowBrush"))));
    });
    // A label and its value are two items: a narrow strip may part them.
    auto* pairs = new FlowLayout(0, 2, strip);
    pairs->setContentsMargins(10, 5, 10, 5);
    int pair = 0;
    for (const char* key : pairLabelKeys) {
        auto* label = new QLabel;
        Bind::text(label, QString::fromLatin1(key));
        ThemeBind::text(label, QStringLiteral("NvFontSizeDense"),
                        QStringLiteral("SystemControlForegroundBaseMediumBrush"));
        label->setContentsMargins(0, 0, 3, 0);
        auto* value = new QLabel;
        ThemeBind::text(value, QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextPrimaryBrush"),
                        pair == 0 ? 600 : 0);
        // The 12 pixels part one pair from the next, against 3 between a label and its value; the
        // last pair, index 5, has nothing after it and gets none.
        value->setContentsMargins(0, 0, pair == 5 ? 0 : 12, 0);
        // Plain text keeps QLabel from guessing at markup, so a value with angle brackets is shown
        // as it is.
        value->setTextFormat(Qt::PlainText);
        pairs->addWidget(label);
        pairs->addWidget(value);
        m_labels << label;
        m_values << value;
        ++pair;
    }
    column()->addWidget(strip);
}

void HouseChartWidget::setViewModel(HouseChartViewModel* viewModel) {
    delete m_binding;
    m_binding = nullptr;
    m_viewModel = viewModel;
    // Done before the early return, so that a null model also takes the former model's command
    // away from the chart.
    m_chart->setPlanetClickedCommand(viewModel ? viewModel->planetClickedCommand() : nullptr);
    if (!viewModel)
        return;
    m_binding = new QObject(this);
    connect(viewModel, &HouseChartViewModel::houseCuspsChanged, m_binding, [this] { showChart(); });
    connect(viewModel, &HouseChartViewModel::planetsChanged, m_binding, [this] { showChart(); });
    connect(viewModel, &HouseChartViewModel::selectedPlanetChanged, m_binding, [this] { showSelection(); });
    // The strip's texts pass through PlanetRowNames, so they are fetched again when the language
    // changes. The signal's sender is shared and outlives a model's binding; with m_binding as
    // context the connection still ends when the model is replaced.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, m_binding,
            [this] { showSelection(); });
    showChart();
    showSelection();
}

HouseChartViewModel* HouseChartWidget::viewModel() const {
    return m_viewModel;
}

void HouseChartWidget::showChart() {
    m_chart->setHouseCusps(m_viewModel->houseCusps());
    m_chart->setPlanets(m_viewModel->planets());
}

void HouseChartWidget::showSelection() {
    const std::optional<TathKalaGridRowDto> row =
        m_viewModel->selectedPlanet() ? std::optional(PlanetRowNames::shown(*m_viewModel->selectedPlanet()))
                                      : std::nullopt;
    // The control marks a clicked body itself: it is told only what differs.
    const std::optional<QString> name = m_viewModel->selectedPlanetName();
    if (m_chart->selectedPlanetName() != name)
        m_chart->setSelectedPlanetName(name);
    // Reads one field of the row, giving an empty string both when no body is selected and when
    // the field has no value, so old text never stays in the strip.
    const auto member = [&row](std::optional<QString> TathKalaGridRowDto::*field) {
        return row ? (*row.*field).value_or(QString()) : QString();
    };
    const QString texts[] = {member(&TathKalaGridRowDto::planet),    member(&TathKalaGridRowDto::sign),
                             member(&TathKalaGridRowDto::longitude), member(&TathKalaGridRowDto::nakshatra),
                             member(&TathKalaGridRowDto::status),    member(&TathKalaGridRowDto::lord)};
    for (int i = 0; i < 6; ++i)
        m_values.at(i)->setText(texts[i]);
}

} // namespace nv::ui
