/*
 * Holds one chart result and derives two displays from it: twelve gallery slots and a nine by nine
 * cell grid. A new result, new settings or a language change leads to refreshSlots,
 * updateSarvatobhadra or both, which rewrite the existing slot and cell objects from m_result and
 * m_displaySettings. The initialize methods replace the objects themselves and announce the new
 * list before deleting the old one. The grid repaint sets each cell back to its defaults first,
 * then names the ring and places the bodies by matching names, so its steps cannot be reordered.
 */
#include "ViewModels/Horoscope/ChartsViewModel.h"

#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/ChartDisplayRules.h"
#include "ViewModels/Horoscope/ChartSlotViewModel.h"
#include "ViewModels/Horoscope/SarvatobhadraCell.h"
#include "ViewModels/Kit/Command.h"

namespace nv::ui {

namespace {

// Sizes the division table as well as the slot list. A table with fewer entries would still
// compile and leave null keys at its end, so the number and the table change together.
constexpr int gallerySize = 12;
constexpr int last = ChartsViewModel::gridSide - 1;
const QColor captionInk(0, 0, 0);
const QColor nakshatraBackground(0xFF, 0x80, 0x00);
// Abhijit's number in the one-based name list built by updateSarvatobhadra, so its name is at
// index 27.
constexpr int abhijit = 28;

QString text(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

bool onOuterRing(int row, int column) {
    return row == 0 || row == last || column == 0 || column == last;
}

bool isCorner(int row, int column) {
    return (row == 0 || row == last) && (column == 0 || column == last);
}

} // namespace

ChartsViewModel::ChartsViewModel(QObject* parent)
    : ViewModelBase(parent)
    , m_chartForeground(UiThemeManager::defaultChartInkBrush())
    , m_chartLineBrush(UiThemeManager::defaultChartInkBrush())
    , m_chartHighlightBrush(UiThemeManager::defaultChartHighlightBrush()) {
    // Slots and cells must exist before updateSettings, which ends in refreshSlots. Building the
    // grid may already have taken over the current result, and that refresh then puts it into the
    // slots. The culture is noted last, once the texts have been read.
    initializeSlots();
    initializeSarvatobhadra();
    updateSettings(HoroscopeSettingsStore().load().displayCharts);
    noteMappedCulture();
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        // The chart asked again for the new language may have come before this, and relabelled every
        // slot and cell in place: they are made again only for a chart mapped in the language before.
        if (m_result && m_mappedCulture == LocalizationService::currentCulture())
            return;
        // The new slots carry division names but no chart until refreshSlots runs. The cells are
        // kept and only rewritten.
        initializeSlots();
        refreshSlots();
        updateSarvatobhadra();
        noteMappedCulture();
    });
}

// ---- mode ----

void ChartsViewModel::setSelectedViewMode(ChartsViewMode mode) {
    if (mode == m_mode)
        return;
    // Goes out while the old mode is still readable; the notifications below follow the
    // assignment, so their listeners read the new one.
    emit propertyChanging(QStringLiteral("SelectedViewMode"));
    m_mode = mode;
    notifyChanged("IsGalleryMode");
    notifyChanged("IsSudarshanaMode");
    notifyChanged("IsSarvatobhadraMode");
    notifyChanged("SelectedViewMode");
    emit selectedViewModeChanged();
}

// Made on first use and owned by this object; later calls return the same command.
Command* ChartsViewModel::selectViewModeCommand() {
    if (!m_selectViewMode) {
        m_selectViewMode = new Command(
            [this](const QVariant& parameter) {
                bool ok = false;
                const int mode = parameter.toInt(&ok);
                // Keeps the cast within the three enum values: 2 selects Sarvatobhadra, while 3 or
                // a parameter that is not a number is ignored.
                if (ok && mode >= 0 && mode <= 2)
                    setSelectedViewMode(static_cast<ChartsViewMode>(mode));
            },
            {}, this);
    }
    return m_selectViewMode;
}

// ---- gallery ----

QList<NatalChartDivisionOption> ChartsViewModel::getDefaultDivisions() {
    struct Entry {
        int division;
        const char* key;
    };
    // The order is the gallery order, not the numeric one: slot 1 shows division 9 and slot 2
    // shows division 2. refreshSlots pairs slots and entries by index.
    static constexpr Entry entries[gallerySize] = {
        {1, "NvString.Option.Divisional.Rashi"},
        {9, "NvString.Option.Divisional.Navamsa"},
        {2, "NvString.Option.Divisional.Hora17"},
        {3, "NvString.Option.Divisional.ParasharaDrekkana"},
        {4, "NvString.Option.Divisional.ParasharaChaturthamsa"},
        {7, "NvString.Option.Divisional.Saptamsa"},
        {10, "NvString.Option.Divisional.Dasamsa"},
        {12, "NvString.Option.Divisional.Dwadasamsa"},
        {16, "NvString.Option.Divisional.Shodasamsa"},
        {20, "NvString.Option.Divisional.Vimsamsa"},
        {30, "NvString.Option.Divisional.StandardTrimsamsa"},
        {60, "NvString.Option.Divisional.Shastyamsa"},
    };
    QList<NatalChartDivisionOption> divisions;
    // The names are looked up on each call, so a list fetched before a language change keeps its
    // old texts.
    for (const Entry& e : entries)
        divisions.append(
            NatalChartDivisionOption(text(e.key), e.division, 1, NatalChartDivisionKind::Legacy));
    return divisions;
}

void ChartsViewModel::initializeSlots() {
    const QList<ChartSlotViewModel*> previous = m_slots;
    m_slots.clear();
    const QList<NatalChartDivisionOption> divisions = getDefaultDivisions();
    // The list is complete before the signal goes out, so a listener that reads gallerySlots() at
    // once finds all twelve slots.
    for (int i = 0; i < gallerySize; ++i)
        m_slots.append(new ChartSlotViewModel(i, divisions.at(i), this));
    emit gallerySlotsChanged();
    // Views let go of the old slots when told of the new ones.
    qDeleteAll(previous);
}

// Puts slot i back on default division i, whatever division it held, then hands it the style, the
// chart and the display settings. Without a result the slots stay as they are.
void ChartsViewModel::refreshSlots() {
    if (!m_result)
        return;
    const QList<NatalChartDivisionOption> divisions = getDefaultDivisions();
    for (int i = 0; i < m_slots.size() && i < gallerySize; ++i) {
        ChartSlotViewModel* slot = m_slots.at(i);
        slot->setSelectedDivision(divisions.at(i));
        slot->setChartStyle(m_defaultChartStyle);
        slot->updateResult(m_result, m_displaySettings);
    }
}

void ChartsViewModel::updateResult(const Result& result) {
    // Compares pointers, not contents: a recalculated chart with equal values is still announced.
    // The slots and cells below are refreshed even for the same pointer, which renews their texts
    // after a language change.
    if (m_result != result) {
        m_result = result;
        notifyChanged("CalculationResult");
        emit calculationResultChanged();
    }
    refreshSlots();
    updateSarvatobhadra();
    noteMappedCulture();
}

void ChartsViewModel::noteMappedCulture() {
    // Empty while there is no result, since no text has been taken from a chart then.
    m_mappedCulture = m_result ? LocalizationService::currentCulture() : QString();
}

void ChartsViewModel::updateSettings(const DisplayChartSettings& display) {
    // Stored first because refreshSlots at the end passes these settings on to each slot.
    m_displaySettings = display;
    setField(m_defaultChartStyle, natalChartStyleOf(display.defaultChartStyle), "DefaultChartStyle");
    const ChartBrushes brushes = ChartDisplayRules::chartBrushes(display);
    bool changed = setField(m_chartForeground, brushes.foreground, "ChartForeground");
    // setField stands left of the || so that it runs for each brush. The other way round, one
    // changed brush would keep the later ones from being stored. One signal then covers all three.
    changed = setField(m_chartLineBrush, brushes.line, "ChartLineBrush") || changed;
    changed = setField(m_chartHighlightBrush, brushes.highlight, "ChartHighlightBrush") || changed;
    if (changed)
        emit chartBrushesChanged();
    refreshSlots();
}

// ---- Sarvatobhadra ----

SarvatobhadraCell* ChartsViewModel::cellAt(int row, int column) const {
    // Both coordinates are checked because the flat index alone would wrap: row 0, column 9 gives
    // index 9, which is the cell at row 1, column 0.
    if (row < 0 || row > last || column < 0 || column > last)
        return nullptr;
    return m_cells.value(row * gridSide + column);
}

// Length is counted in UTF-16 units, not in visible letters: a letter with a combining sign, such
// as "අං", has two units and gets 20 instead of 32.
double ChartsViewModel::captionSize(const QString& caption) {
    if (caption.size() <= 1)
        return 32;
    return caption.size() <= 3 ? 20 : 14;
}

QHash<ChartsViewModel::Cell, QString> ChartsViewModel::getSarvaStaticCaptions() {
    struct Entry {
        int row;
        int column;
        const char* caption; // a fixed letter, or a key when it starts with "NvString."
    };
    // Entries give the row first. They cover the four corners and the inner seven by seven cells;
    // the other 28 ring cells are left out because updateSarvatobhadra names them.
    static constexpr Entry entries[] = {
        {0, 0, "අ"},
        {0, 8, "ආ"},
        {1, 1, "උ"},
        {1, 2, "අ"},
        {1, 3, "ව"},
        {1, 4, "ක"},
        {1, 5, "හ"},
        {1, 6, "ඩ"},
        {1, 7, "ඌ"},
        {2, 1, "ල"},
        {2, 2, "ඏ"},
        {2, 3, "NvString.Sarva.Sign.Taurus"},
        {2, 4, "NvString.Sarva.Sign.Gemini"},
        {2, 5, "NvString.Sarva.Sign.Cancer"},
        {2, 6, "ඐ"},
        {2, 7, "ම"},
        {3, 1, "ච"},
        {3, 2, "NvString.Sarva.Sign.Aries"},
        {3, 3, "ඔ"},
        {3, 4, "NvString.Sarva.Tithi.Nanda"},
        {3, 5, "ඖ"},
        {3, 6, "NvString.Sarva.Sign.Leo"},
        {3, 7, "ඨ"},
        {4, 1, "ද"},
        {4, 2, "NvString.Sarva.Sign.Pisces"},
        {4, 3, "NvString.Sarva.Tithi.Rikta"},
        {4, 4, "NvString.Sarva.Tithi.Purna"},
        {4, 5, "NvString.Sarva.Tithi.Bhadra"},
        {4, 6, "NvString.Sarva.Sign.Virgo"},
        {4, 7, "ප"},
        {5, 1, "ස"},
        {5, 2, "NvString.Sarva.Sign.Aquarius"},
        {5, 3, "අං"},
        {5, 4, "NvString.Sarva.Tithi.Jaya"},
        {5, 5, "අඃ"},
        {5, 6, "NvString.Sarva.Sign.Libra"},
        {5, 7, "ර"},
        {6, 1, "ග"},
        {6, 2, "ඓ"},
        {6, 3, "NvString.Sarva.Sign.Capricorn"},
        {6, 4, "NvString.Sarva.Sign.Sagittarius"},
        {6, 5, "NvString.Sarva.Sign.Scorpio"},
        {6, 6, "එ"},
        {6, 7, "ත"},
        {7, 1, "ඎ"},
        {7, 2, "බ"},
        {7, 3, "ජ"},
        {7, 4, "භ"},
        {7, 5, "ය"},
        {7, 6, "න"},
        {7, 7, "ඍ"},
        {8, 0, "ඊ"},
        {8, 8, "ඉ"},
    };
    QHash<Cell, QString> captions;
    for (const Entry& e : entries) {
        const QString caption = QString::fromUtf8(e.caption);
        // Row and column swap places here, since a Cell is (x, y): the Taurus entry at row 2,
        // column 3 is stored under Cell(3, 2). Look-ups must build their key the same way.
        captions.insert(Cell(e.column, e.row), caption.startsWith(QLatin1String("NvString."))
                                                   ? LocalizationService::getString(caption)
                                                   : caption);
    }
    return captions;
}

// Tests run from the outer ring inwards, and each relies on the earlier ones having returned. Row
// 2, column 4 is therefore coloured as part of the third ring and does not reach the test for the
// middle column.
QColor ChartsViewModel::getCellDefaultBackground(int row, int column) {
    if (isCorner(row, column))
        return QColor(0xFF, 0xD7, 0x00);
    if (onOuterRing(row, column))
        return nakshatraBackground;
    if (row == 1 || row == 7 || column == 1 || column == 7)
        return QColor(0xAD, 0xD8, 0xE6);
    if (row == 2 || row == 6 || column == 2 || column == 6) {
        const bool corner = (row == 2 || row == 6) && (column == 2 || column == 6);
        return corner ? QColor(0xE0, 0xFF, 0xFF) : QColor(0xB0, 0xE0, 0xE6);
    }
    if (row == 4 && column == 4)
        return QColor(0xF0, 0xE6, 0x8C);
    // Only the four cells next to the centre get this far: (3,4), (4,3), (4,5) and (5,4). The four
    // diagonal neighbours fall through to the last colour.
    if (row == 4 || column == 4)
        return QColor(0xFF, 0xA0, 0x7A);
    return QColor(0xFF, 0xFA, 0xCD);
}

void ChartsViewModel::initializeSarvatobhadra() {
    const QList<SarvatobhadraCell*> previous = m_cells;
    m_cells.clear();
    // Appending row by row gives the order that cellAt computes its index from.
    for (int row = 0; row < gridSide; ++row) {
        for (int column = 0; column < gridSide; ++column)
            m_cells.append(new SarvatobhadraCell(row, column, this));
    }
    // Announced before the old cells are deleted, so that views can drop their pointers to them.
    // The new cells get captions and colours only in the update that follows.
    emit sarvatobhadraCellsChanged();
    qDeleteAll(previous);
    updateSarvatobhadra();
}

// The position must lie inside the grid, because the pointer from cellAt is used unchecked.
void ChartsViewModel::setNakCell(int row, int column, const QString& name) {
    SarvatobhadraCell* cell = cellAt(row, column);
    cell->setCaption(name);
    cell->setBackground(nakshatraBackground);
    cell->setForeground(captionInk);
    cell->setFontSize(captionSize(name));
}

void ChartsViewModel::updateSarvatobhadra() {
    // With no result handed over yet, the one held by CalculationBoundary is taken and announced,
    // so a model made after the calculation still shows a chart. If there is none either, the
    // cells stay untouched.
    if (!m_result) {
        if (Result current = CalculationBoundary::currentResult()) {
            m_result = std::move(current);
            notifyChanged("CalculationResult");
            emit calculationResultChanged();
        }
    }
    if (!m_result)
        return;

    const QHash<Cell, QString> captions = getSarvaStaticCaptions();
    // Resets each cell before anything is placed. Ring cells between the corners have no fixed
    // caption and are blank until named below. Clearing the planets matters because labels are
    // appended later, and resetting the backgrounds also removes a marked selection.
    for (SarvatobhadraCell* cell : std::as_const(m_cells)) {
        const QString caption = captions.value(Cell(cell->column(), cell->row()));
        cell->setCaption(caption);
        cell->setPlanets(QString());
        cell->setBackground(getCellDefaultBackground(cell->row(), cell->column()));
        cell->setForeground(captionInk);
        cell->setFontSize(captionSize(caption));
    }

    QStringList names; // names[n - 1] is nakshatra n, Abhijit last
    for (int n = 1; n <= 27; ++n)
        names << LocalizationService::getNakshatraName(n);
    names << text("NvString.Nakshatra.Abhijit");

    // The list counts from zero: names.at(2) is nakshatra 3 at column 1, and names.at(8) is
    // nakshatra 9 at column 7. The right side goes on with nakshatras 10 to 16.
    for (int i = 0; i < 7; ++i) {
        setNakCell(0, 1 + i, names.at(2 + i));    // Krittika to Ashlesha, left to right
        setNakCell(1 + i, last, names.at(9 + i)); // Magha to Vishakha, downwards
    }
    static constexpr int bottom[] = {17, 18, 19, 20, 21, abhijit, 22}; // columns 7 down to 1
    static constexpr int left[] = {23, 24, 25, 26, 27, 1, 2};          // rows 7 up to 1
    // The numbers in both tables start at one, hence the - 1. At i = 5 the bottom row puts
    // Abhijit, number 28, in column 2, between nakshatras 21 and 22. The four sides together use
    // each of the 28 names once.
    for (int i = 0; i < 7; ++i) {
        setNakCell(last, 7 - i, names.at(bottom[i] - 1));
        setNakCell(7 - i, 0, names.at(left[i] - 1));
    }

    for (const TathKalaGridRowDto& row : m_result->gridRows.value_or(QList<TathKalaGridRowDto>())) {
        const QString nakshatra = row.nakshatra.value_or(QString());
        // Rows are matched by displayed name, so the result must carry its nakshatra names in the
        // same language as this list. A row whose name is not found is left out of the grid.
        const qsizetype index = names.indexOf(nakshatra);
        // The null test is needed besides the index, since a null QString equals an empty one and
        // would match an empty name.
        if (nakshatra.isNull() || index < 0)
            continue;
        const QString& name = names.at(index);
        // Only ring cells between the corners qualify, so a fixed caption with the same text
        // inside the grid is not taken for a nakshatra.
        const auto target = std::find_if(m_cells.cbegin(), m_cells.cend(), [&](const SarvatobhadraCell* c) {
            return onOuterRing(c->row(), c->column()) && !isCorner(c->row(), c->column()) &&
                   c->caption() == name;
        });
        if (target == m_cells.cend())
            continue;
        // Bodies sharing a nakshatra are joined by spaces in the order of the result's rows.
        const QString label = LocalizationService::getBodyAbbreviation(row.planet.value_or(QString()));
        const QString planets = (*target)->planets();
        (*target)->setPlanets(planets.isEmpty() ? label : planets + QLatin1Char(' ') + label);
    }
}

void ChartsViewModel::highlightLine(int row, int column, int rowStep, int columnStep) {
    // Two zero steps would never leave the grid, and the loop below would not end.
    if (rowStep == 0 && columnStep == 0)
        return;
    // Starts one step beyond the given cell and runs to the edge: from row 0, column 3 with steps
    // 1 and 1 it marks (1,4), (2,5), (3,6), (4,7) and (5,8).
    for (int r = row + rowStep, c = column + columnStep; r >= 0 && r <= last && c >= 0 && c <= last;
         r += rowStep, c += columnStep)
        cellAt(r, c)->setBackground(selectionColor);
}

void ChartsViewModel::selectSarvaCell(const SarvatobhadraCell* cell) {
    // The former marking is removed before the argument is looked at, so null, a corner or an
    // inner cell simply clears the selection.
    for (SarvatobhadraCell* each : std::as_const(m_cells))
        each->setBackground(getCellDefaultBackground(each->row(), each->column()));
    if (!cell)
        return;
    const int row = cell->row();
    const int column = cell->column();
    if (!onOuterRing(row, column) || isCorner(row, column))
        return;
    cellAt(row, column)->setBackground(selectionColor);
    // Steps point inwards from the side the cell lies on. With corners excluded, exactly one of
    // the two is non-zero: the cell at row 0, column 3 gives 1 and 0.
    const int rowStep = row == 0 ? 1 : row == last ? -1 : 0;
    const int columnStep = column == 0 ? 1 : column == last ? -1 : 0;
    highlightLine(row, column, rowStep, columnStep);
    // The straight line is drawn above; these are the two diagonals, which vary the step that was
    // zero. From row 0, column 3 they end at (5,8) and (3,0), while the straight line ends at
    // (8,3).
    if (column == 0 || column == last) {
        highlightLine(row, column, 1, columnStep);
        highlightLine(row, column, -1, columnStep);
    } else {
        highlightLine(row, column, rowStep, 1);
        highlightLine(row, column, rowStep, -1);
    }
}

Command* ChartsViewModel::selectSarvaCellCommand() {
    if (!m_selectSarvaCell) {
        // A parameter that holds no cell pointer converts to null, which clears the selection.
        m_selectSarvaCell = new Command(
            [this](const QVariant& parameter) { selectSarvaCell(parameter.value<SarvatobhadraCell*>()); }, {},
            this);
    }
    return m_selectSarvaCell;
}

} // namespace nv::ui
