/*
 * Shows one of several row lists that belong to the current result and the linked chart's
 * division. A mode change, a new result and refreshTables all lead to updateRows, which sets the
 * title and then takes the rows from VargaTablesStore once they are ready. The result and the mode
 * are the shared state, and both must be set before updateRows runs. The three commands select the
 * mode, open the vehicle window and copy the rows as text.
 */
#include "ViewModels/Horoscope/SubGridInstanceViewModel.h"

#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Horoscope/VahanaInfoViewModel.h"
#include "ViewModels/Horoscope/WidgetModelHost.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kit/GridClipboard.h"
#include "ViewModels/Kit/WindowService.h"

namespace nv::ui {

SubGridInstanceViewModel::SubGridInstanceViewModel(WidgetModelHost* host,
                                                   std::optional<QString> linkedChartId, QObject* parent)
    : LinkedWidgetModelBase(host, std::move(linkedChartId), parent)
    , m_subGridTitle(titleOf(SubGridMode::Erashtaka)) {
    // The commands are given this object as parent, so Qt deletes them along with the model their
    // lambdas capture.
    m_selectSubGridMode = new Command(
        [this](const QVariant& mode) { setSubGridMode(static_cast<SubGridMode>(mode.toInt())); }, {}, this);
    // The empty predicate leaves the command enabled in every mode; showVahanaInfo makes the check
    // itself.
    m_showVahanaInfo = new Command([this](const QVariant&) { showVahanaInfo(); }, {}, this);
    m_copySubGrid = new Command([this](const QVariant&) { GridClipboard::copy(gridText()); }, {}, this);
}

QString SubGridInstanceViewModel::titleOf(SubGridMode mode) {
    const char* key = "NvString.Main.Context.Erashtaka";
    switch (mode) {
    case SubGridMode::SpecialNakshatraMoon:
        key = "NvString.Main.Context.SpecialNakshatraMoon";
        break;
    case SubGridMode::SpecialNakshatraLagna:
        key = "NvString.Main.Context.SpecialNakshatraLagna";
        break;
    case SubGridMode::NakathTaraMoon:
        key = "NvString.Main.Context.NakathTaraMoon";
        break;
    case SubGridMode::Vedha:
        key = "NvString.Main.Context.Vedha";
        break;
    case SubGridMode::ViparithaVedha:
        key = "NvString.Main.Context.ViparithaVedha";
        break;
    case SubGridMode::Erashtaka:
        break;
    }
    return LocalizationService::getString(QString::fromLatin1(key));
}

void SubGridInstanceViewModel::setSubGridMode(SubGridMode mode) {
    // An unchanged mode ends here without taking rows, so a caller that has new data for the same
    // mode must call updateRows itself.
    if (!setField(m_subGridMode, mode, "SubGridMode"))
        return;
    // isErashtakaMode is derived from the mode, so it is announced along with it.
    notifyChanged("IsErashtakaMode");
    emit subGridModeChanged();
    updateRows(mode);
}

void SubGridInstanceViewModel::applySettings(const WidgetSettings& settings) {
    // Settings without a mode leave the present one in place.
    if (settings.subGridMode)
        m_subGridMode = static_cast<SubGridMode>(*settings.subGridMode);
}

WidgetSettings SubGridInstanceViewModel::captureSettings() const {
    WidgetSettings settings;
    settings.subGridMode = static_cast<int>(m_subGridMode);
    return settings;
}

// An owner that is missing and a followed chart without a model both give none, which updateRows
// passes on to the store as it is.
std::optional<NatalChartDivisionOption> SubGridInstanceViewModel::getLinkedDivision() const {
    if (!host())
        return std::nullopt;
    return host()->chartDivision(followedChartId());
}

void SubGridInstanceViewModel::updateFromResult(Result result) {
    // Stored before anything else, because both branches below reach updateRows, which reads it.
    m_result = std::move(result);
    setSubGridTitle(titleOf(SubGridMode::Erashtaka));
    // Setting the mode back takes the erashtaka rows already.
    if (m_subGridMode != SubGridMode::Erashtaka)
        setSubGridMode(SubGridMode::Erashtaka);
    else
        updateRows(m_subGridMode);
}

void SubGridInstanceViewModel::updateRows(SubGridMode mode) {
    // Set before the checks below, so the title already names the new mode while its rows are
    // still being fetched.
    setSubGridTitle(titleOf(mode));
    if (!m_result) {
        // Without a chart the list is emptied, unlike the wait below, which keeps the old rows.
        setSubGridRows({});
        return;
    }
    // No linked chart widget: the store's default, the rasi tables.
    const std::optional<NatalChartDivisionOption> division = getLinkedDivision();
    // Asking starts the fetch; its arrival (VargaLoadedMessage for this chart) takes the rows.
    if (!VargaTablesStore::ready(m_result, division))
        return;
    // Kept in a local because the pointer found next is read from these tables; the rows are
    // copied before the local goes away. A mode without an entry gives an empty list.
    const VargaTables tables = VargaTablesStore::get(m_result, division);
    const QList<SubGridRow>* rows = tables.subGridRows ? tables.subGridRows->find(mode) : nullptr;
    setSubGridRows(rows ? *rows : QList<SubGridRow>());
}

void SubGridInstanceViewModel::setSubGridRows(QList<SubGridRow> rows) {
    if (setField(m_subGridRows, std::move(rows), "SubGridRows"))
        emit subGridRowsChanged();
}

void SubGridInstanceViewModel::setSubGridTitle(const QString& title) {
    setField(m_subGridTitle, title, "SubGridTitle", &SubGridInstanceViewModel::subGridTitleChanged);
}

QString SubGridInstanceViewModel::gridText() const {
    QList<QStringList> rows;
    rows.reserve(m_subGridRows.size());
    // A missing item or detail becomes an empty string, so each row still has two columns under
    // the two headings.
    for (const SubGridRow& row : m_subGridRows)
        rows.append({row.item.value_or(QString()), row.detail.value_or(QString())});
    return GridClipboard::tabText(
        {QStringLiteral("NvString.Main.Table.Item"), QStringLiteral("NvString.Main.Table.Detail")}, rows);
}

void SubGridInstanceViewModel::showVahanaInfo() {
    if (!m_result || m_subGridMode != SubGridMode::Erashtaka)
        return;
    // The window service receives ownership of the new model, which has no parent here. Its
    // constructor copies the texts it needs out of the result, so it does not follow later charts.
    WindowService::current().open(std::make_unique<VahanaInfoViewModel>(*m_result));
}

} // namespace nv::ui
