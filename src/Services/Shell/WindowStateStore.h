#pragma once

#include "Models/WindowStateSettings.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

namespace nv {

/// Keeps the main window's geometry in "window-state.json" in the per-user folder. A missing or damaged
/// file reads as the defaults (a damaged one is kept aside first, with a warning).
class WindowStateStore {
public:
    /// `path` none: the default path.
    explicit WindowStateStore(std::optional<QString> path = std::nullopt);

    [[nodiscard]] QString path() const;
    [[nodiscard]] static QString getPath();

    /// Never fails. Every coordinate is within what a widget can take.
    [[nodiscard]] WindowStateSettings load() const;
    /// As load(), but none when no state is stored (a first run, or a damaged file kept aside).
    [[nodiscard]] std::optional<WindowStateSettings> loadStored() const;
    /// Writes atomically, creating the folder. Returns the error text, or none on success; a failed
    /// write leaves the older file as it was.
    [[nodiscard]] std::optional<QString> save(const WindowStateSettings& settings) const;

    /// Where a window saved with its frame at `position` opens, given the screens' available areas: moved
    /// into the area it overlaps most, title bar and left edge first when it is larger; none when it
    /// overlaps no area (the toolkit then places it, as on a first run).
    [[nodiscard]] static std::optional<QPoint> placeOnScreens(QPoint position, QSize frameSize,
                                                              const QList<QRect>& availableAreas);

private:
    std::optional<QString> m_path;
};

} // namespace nv
