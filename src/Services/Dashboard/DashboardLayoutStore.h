#pragma once

#include "Models/Dashboard/DashboardLayoutSettings.h"

#include <QString>

#include <optional>

namespace nv {

/// Reads and writes one dashboard's layout file in the per-user folder. Holds only the file name:
/// every call reads or writes the file.
class DashboardLayoutStore {
public:
    explicit DashboardLayoutStore(QString fileName);

    [[nodiscard]] QString fileName() const { return m_fileName; }
    [[nodiscard]] QString getPath() const;

    /// Never fails: a missing file and the text "null" give a new default layout. A file that cannot be
    /// read or decoded, or holds a layout beyond DashboardLayoutBounds, is kept aside (".bad", with one
    /// warning) before the defaults are used, so that the save at the window's closing does not
    /// destroy an arrangement that may still be repaired.
    [[nodiscard]] DashboardLayoutSettings load() const;
    /// Writes atomically, creating the folder. Returns the error text, or none on success; a failed
    /// write leaves the older file as it was.
    [[nodiscard]] std::optional<QString> save(const DashboardLayoutSettings& settings) const;

private:
    QString m_fileName;
};

} // namespace nv
