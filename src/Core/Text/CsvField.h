#pragma once

#include <QString>

namespace nv {

/// One field of the program's CSV exports. The texts come from the server, and a spreadsheet runs a
/// cell that begins with "=", "+", "-", "@", a tab or a carriage return as a formula, quotes or not; such
/// a cell is written with a leading apostrophe, which the spreadsheet shows as text. A plain number
/// ("-3.5") stays a number.
class CsvField {
public:
    /// `text` neutralised, in double quotes, each quote inside doubled.
    [[nodiscard]] static QString quoted(const QString& text);
    /// `text` with the leading apostrophe when a spreadsheet would run it as a formula.
    [[nodiscard]] static QString neutralised(const QString& text);
};

} // namespace nv
