#pragma once

#include "Models/Chart/ChartDto.h"

#include <QObject>

#include <memory>

namespace nv {

/// What the divisional stores announce: a division (positions or tables) of `chart` has arrived, or a
/// fetch failed with a text for the status bar. Emitted on the thread that awaited the fetch.
class VargaStoreEvents : public QObject {
    Q_OBJECT
signals:
    void loaded(std::shared_ptr<const nv::ChartDto> chart);
    void failed(QString text);
};

} // namespace nv
