/*
 * Shows planets down and divisions across, as separate column frames side by side in a scroll
 * area. The constructor builds the banner and an empty row of columns, and setDataContext fills
 * that row once, from the first model of the right type. The data comes as one row per planet, so
 * filling goes through all rows again for each division. No grid layout ties the columns together:
 * rows line up because each column uses the same header and cell heights and takes the planets in
 * the same order.
 */
#include "Views/Horoscope/Windows/ShadvargaWindow.h"

#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/ShadvargaViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Horoscope/Windows/InfoWindowParts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// Both heights hold for all columns; with them the third planet's cell starts at 40 + 2 * 30 = 100
// in each. A column with another height would break the lines across.
constexpr int headerHeight = 40;
constexpr int cellHeight = 30;

QLabel* plainLabel(QWidget* parent, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A column: the grey line on its right and bottom, a 40-high header, then one 30-high cell per planet.
QFrame* column(QWidget* parent, const QString& objectName, QLabel* header) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(objectName);
    // Selecting by object name keeps the border off the labels and cells inside, which would
    // otherwise inherit it.
    frame->setStyleSheet(
        QStringLiteral("#%1 { border: solid #808080; border-width: 0 1px 1px 0; }").arg(objectName));
    auto* layout = new QVBoxLayout(frame);
    // The one-pixel margins at right and bottom keep the header and cells off the grey line.
    layout->setContentsMargins(0, 0, 1, 1);
    layout->setSpacing(0);
    // The label was created under the grid; from here it belongs to the column.
    header->setParent(frame);
    header->setFixedHeight(headerHeight);
    header->setAlignment(Qt::AlignCenter);
    StyleClasses::add(header, QStringLiteral("tableHeader"));
    // Bold on the toolkit's chrome, over the text's own box only.
    auto restyle = [header] {
        // HexArgb keeps the brush's alpha, which the default colour name would drop.
        header->setStyleSheet(
            QStringLiteral("font-weight: 700; background: %1;")
                .arg(UiThemeManager::brush(QStringLiteral("SystemControlBackgroundChromeMediumLowBrush"))
                         .color()
                         .name(QColor::HexArgb)));
    };
    restyle();
    // The signal reports later themes, hence the direct call before it. With the header as
    // context, the connection ends when the header is destroyed.
    QObject::connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, header, restyle);
    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(0, 0, 0, 0);
    // The stretches on both sides hold the header to its own width, so its background does not
    // fill the column.
    headerRow->addStretch(1);
    headerRow->addWidget(header);
    headerRow->addStretch(1);
    layout->addLayout(headerRow);
    return frame;
}

QFrame* cell(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("ShadvargaCell"));
    frame->setFixedHeight(cellHeight);
    frame->setStyleSheet(
        QStringLiteral("#ShadvargaCell { border: solid #d3d3d3; border-width: 0 0 1px 0; }"));
    return frame;
}

} // namespace

ShadvargaWindow::ShadvargaWindow(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ShadvargaWindow"));
    resize(1000, 600);
    Bind::windowTitle(this, QStringLiteral("NvString.Window.Shadvarga.Title"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel* banner = InfoWindowParts::band(layout, this, QStringLiteral("NvAccentBrush"),
                                           QStringLiteral("NvTextOnAccentBrush"), 16, 700, 10);
    Bind::text(banner, QStringLiteral("NvString.Window.Shadvarga.Header"));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ShadvargaScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The grid widget then follows its layout's size, so columns added later in setDataContext
    // widen the scrolled area.
    scroll->setWidgetResizable(true);
    auto* grid = new QWidget(scroll);
    grid->setObjectName(QStringLiteral("MainGrid"));
    m_columns = new QHBoxLayout(grid);
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->setSpacing(0);
    m_columns->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(grid);
    layout->addWidget(scroll, 1);
    InfoWindowParts::centreOnScreen(this);
}

void ShadvargaWindow::setDataContext(QObject* model) {
    m_model = model;
    auto* shadvarga = qobject_cast<ShadvargaViewModel*>(model);
    if (!shadvarga || m_filled)
        return;
    // Also set for a model without rows, which leaves the planet header standing alone.
    m_filled = true;
    QWidget* grid = m_columns->parentWidget();
    const QList<ShadvargaRowDto>& rows = shadvarga->rows();

    QLabel* planetHeader = plainLabel(grid);
    Bind::text(planetHeader, QStringLiteral("NvString.Main.Grid.Planet"));
    QFrame* planets = column(grid, QStringLiteral("PlanetColumn"), planetHeader);
    planets->setFixedWidth(80);
    for (const ShadvargaRowDto& row : rows) {
        QFrame* box = cell(planets);
        auto* inner = new QHBoxLayout(box);
        // The bottom pixel is left to the cell's own line.
        inner->setContentsMargins(0, 0, 0, 1);
        QLabel* name = plainLabel(box, row.planet.value_or(QString()));
        name->setAlignment(Qt::AlignCenter);
        inner->addWidget(name);
        planets->layout()->addWidget(box);
    }
    m_columns->addWidget(planets, 0, Qt::AlignTop);

    // The first row decides how many divisions there are and what they are called; no rows, or no
    // column list in the first, means no division columns.
    const QList<ShadvargaColumnDto> divisions =
        rows.isEmpty() ? QList<ShadvargaColumnDto>()
                       : rows.first().columns.value_or(QList<ShadvargaColumnDto>());
    for (qsizetype i = 0; i < divisions.size(); ++i) {
        QLabel* header = plainLabel(grid, divisions.at(i).divisionName.value_or(QString()));
        header->setContentsMargins(10, 0, 10, 0);
        QFrame* division = column(grid, QStringLiteral("DivisionColumn%1").arg(i), header);
        for (const ShadvargaRowDto& row : rows) {
            const QList<ShadvargaColumnDto> entries = row.columns.value_or(QList<ShadvargaColumnDto>());
            // A row shorter than the first still gets a cell, so the planets below keep their
            // height: with six divisions and a row of four entries, i = 4 and i = 5 give blank
            // cells.
            const ShadvargaColumnDto entry = i < entries.size() ? entries.at(i) : ShadvargaColumnDto();
            QFrame* box = cell(division);
            auto* inner = new QHBoxLayout(box);
            // A cell needs 5 + 80 + 10 + 100 + 5 = 200 pixels across; a longer division name makes
            // the column wider.
            inner->setContentsMargins(5, 0, 5, 1);
            inner->setSpacing(10);
            QLabel* sign = plainLabel(box, entry.sign.value_or(QString()));
            sign->setObjectName(QStringLiteral("Sign"));
            sign->setFixedWidth(80);
            QLabel* longitude = plainLabel(box, entry.longitude.value_or(QString()));
            longitude->setObjectName(QStringLiteral("Longitude"));
            longitude->setFixedWidth(100);
            inner->addWidget(sign);
            inner->addWidget(longitude);
            division->layout()->addWidget(box);
        }
        m_columns->addWidget(division, 0, Qt::AlignTop);
    }
}

} // namespace nv::ui
