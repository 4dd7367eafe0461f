#pragma once

#include "Models/Chart/AshtakaVargaDto.h"
#include "ViewModels/Horoscope/AshtakaVargaTableRow.h"
#include "ViewModels/ViewModelBase.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace nv {
struct ChartCalculatedMessage;
}

namespace nv::ui {

/// The ashtakavarga tab: the bindus of the last calculated chart and their table with localized names.
/// The server computes the points with every chart, so the tab asks for nothing.
class AshtakaVargaViewModel : public ViewModelBase {
    Q_OBJECT

public:
    explicit AshtakaVargaViewModel(QObject* parent = nullptr);

    /// None when the last chart came without an ashtakavarga table.
    [[nodiscard]] const std::optional<AshtakaVargaDto>& ashtakaVarga() const { return m_ashtakaVarga; }
    /// Every call announces a change: each calculated chart is new even when its points repeat.
    void setAshtakaVarga(std::optional<AshtakaVargaDto> value);

    /// The row of contributor `index` (0 Sun … 6 Saturn, 7 total); none where the table has no such row.
    [[nodiscard]] std::optional<QList<int>> pointsOf(int index) const;
    /// Eight lines, Sun to Saturn and the total, built anew on every read; none without a table.
    [[nodiscard]] QList<AshtakaVargaTableRow> tableRows() const;

    /// Takes the current chart's points when one has been calculated.
    void loadData();

signals:
    void ashtakaVargaChanged();
    void tableRowsChanged();

private:
    void refreshPlanetNames();
    void receive(const ChartCalculatedMessage& message);

    std::optional<AshtakaVargaDto> m_ashtakaVarga = AshtakaVargaDto();
    QStringList m_names;
};

} // namespace nv::ui
