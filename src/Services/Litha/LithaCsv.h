#pragma once

#include "Models/Litha/LithaAlmanacRowDto.h"
#include "Models/Litha/MuhurthaResultRowDto.h"

#include <QList>
#include <QString>

#include <optional>

namespace nv {

/// The Litha module's two CSV exports: an unquoted English header, then one line per row with every
/// field quoted (a quote inside doubled), each line ended by a line feed. The texts leave out the
/// byte-order mark, which `save` writes in front.
class LithaCsv {
public:
    static const QString muhurthaFileName; // "Muhurtha_Intervals.csv"
    static const QString almanacFileName;  // "Litha_Almanac.csv"

    [[nodiscard]] static QString muhurtha(const QList<MuhurthaResultRowDto>& rows);
    [[nodiscard]] static QString almanac(const QList<LithaAlmanacRowDto>& rows);

    /// Writes `text` as UTF-8 with a byte-order mark, replacing the file only once it is complete.
    /// Returns the error text, or none.
    [[nodiscard]] static std::optional<QString> save(const QString& path, const QString& text);
};

} // namespace nv
