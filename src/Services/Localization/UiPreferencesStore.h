#pragma once

#include "Services/Localization/UiPreferences.h"

#include <QString>

#include <functional>
#include <optional>

namespace nv {

/// Reads and writes "ui-preferences.json" in the per-user folder. Holds no copy of the record: every
/// call reads or writes the file, so two stores on one path see the same preferences.
class UiPreferencesStore {
public:
    /// `path` none: the default path.
    explicit UiPreferencesStore(std::optional<QString> path = std::nullopt);

    /// Never fails: a missing file, the text "null" and a file that cannot be read or decoded give the
    /// defaults. A file that exists but cannot be used is kept aside (".bad") first, with one warning,
    /// so that the next save does not destroy what may still be repaired by hand.
    UiPreferences load() const;
    /// Writes the record atomically, creating the folder. Returns the error text, or none on success.
    [[nodiscard]] std::optional<QString> save(const UiPreferences& preferences) const;
    /// Load, let `change` edit the record, save. Returns the error of saving, or none.
    [[nodiscard]] std::optional<QString> update(const std::function<void(UiPreferences&)>& change) const;

    QString path() const;
    static QString getPreferencesPath();

private:
    std::optional<QString> m_path;
};

} // namespace nv
