#pragma once

#include <QString>

namespace nv::ui {

/// How an export writes the file the user chose and says how it went on the status bar.
class ExportFile {
public:
    /// Writes `text` as UTF-8 whole or not at all, so a failure part-way leaves a file being replaced
    /// as it was; then shows "Report exported to: <file name>" or "Export failed: <reason>".
    static void writeAndReport(const QString& path, const QString& text, bool byteOrderMark = false);
};

} // namespace nv::ui
