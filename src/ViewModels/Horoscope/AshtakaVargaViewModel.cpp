/*
 * Keeps the points of the latest chart and pairs them by position with localized names to form the
 * table. Points come in by two paths, the current result read at construction and each later
 * ChartCalculatedMessage, and both end in setAshtakaVarga, which announces the change. A language
 * change rebuilds the names alone.
 */
#include "ViewModels/Horoscope/AshtakaVargaViewModel.h"

#include "Models/Messages/ChartCalculatedMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"

namespace nv::ui {

AshtakaVargaViewModel::AshtakaVargaViewModel(QObject* parent)
    : ViewModelBase(parent) {
    Messenger::instance().subscribe<ChartCalculatedMessage>(
        this, [this](const ChartCalculatedMessage& message) { receive(message); });
    refreshPlanetNames();
    loadData();
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        refreshPlanetNames();
        emit tableRowsChanged();
    });
}

void AshtakaVargaViewModel::setAshtakaVarga(std::optional<AshtakaVargaDto> value) {
    // Emitted before the move, so a directly connected listener can still read the old points.
    emit propertyChanging(QStringLiteral("AshtakaVarga"));
    m_ashtakaVarga = std::move(value);
    emit propertyChanged(QStringLiteral("AshtakaVarga"));
    emit ashtakaVargaChanged();
    emit tableRowsChanged();
}

std::optional<QList<int>> AshtakaVargaViewModel::pointsOf(int index) const {
    if (!m_ashtakaVarga || !m_ashtakaVarga->points || index < 0 || index >= m_ashtakaVarga->points->size())
        return std::nullopt;
    return m_ashtakaVarga->points->at(index);
}

QList<AshtakaVargaTableRow> AshtakaVargaViewModel::tableRows() const {
    QList<AshtakaVargaTableRow> rows;
    if (!m_ashtakaVarga || !m_ashtakaVarga->points)
        return rows;
    rows.reserve(m_names.size());
    // The names set the number of lines: with only seven rows of points, i = 7 still gives a total
    // line, but one without points.
    for (int i = 0; i < m_names.size(); ++i)
        rows.append({m_names.at(i), pointsOf(i)});
    return rows;
}

void AshtakaVargaViewModel::loadData() {
    if (const CalculationBoundary::Result result = CalculationBoundary::currentResult())
        setAshtakaVarga(result->ashtakaVarga);
}

void AshtakaVargaViewModel::refreshPlanetNames() {
    m_names.clear();
    // The order must match the rows of points, since they are joined by index: "Su" is 0, "Sa" is
    // 6 and the total appended last is 7.
    for (const char* code : {"Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa"})
        m_names.append(LocalizationService::getBodyName(QString::fromLatin1(code)));
    m_names.append(LocalizationService::getString(QStringLiteral("NvString.Common.Total")));
}

void AshtakaVargaViewModel::receive(const ChartCalculatedMessage& message) {
    // A message without a result clears the points, whereas loadData leaves them as they are when
    // there is no result.
    setAshtakaVarga(message.result ? message.result->ashtakaVarga : std::nullopt);
}

} // namespace nv::ui
