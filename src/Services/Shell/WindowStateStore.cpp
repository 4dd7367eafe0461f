#include "Services/Shell/WindowStateStore.h"

#include "Core/Serialization/JsonError.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Files/PerUserFile.h"
#include "Services/Files/UserDataFolder.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace nv {

WindowStateStore::WindowStateStore(std::optional<QString> path)
    : m_path(std::move(path)) {}

QString WindowStateStore::getPath() {
    return UserDataFolder::filePath(QStringLiteral("window-state.json"));
}

QString WindowStateStore::path() const {
    return m_path ? *m_path : getPath();
}

WindowStateSettings WindowStateStore::load() const {
    return loadStored().value_or(WindowStateSettings{});
}

std::optional<WindowStateSettings> WindowStateStore::loadStored() const {
    std::optional<WindowStateSettings> stored = PerUserFile::readJson<WindowStateSettings, NvJsonContext>(path());
    if (!stored)
        return std::nullopt;
    WindowStateSettings& state = *stored;
    // The window takes whole pixels: a number beyond the int range would not convert. The largest
    // widget size the toolkit accepts bounds every coordinate; not a number stays (no position).
    constexpr double largest = 16777215;
    for (double* value : {&state.x, &state.y, &state.width, &state.height})
        *value = std::clamp(*value, -largest, largest);
    return stored;
}

std::optional<QString> WindowStateStore::save(const WindowStateSettings& settings) const {
    return PerUserFile::writeJson<NvJsonContext>(path(), settings, QStringLiteral("The window state"));
}

std::optional<QPoint> WindowStateStore::placeOnScreens(QPoint position, QSize frameSize,
                                                       const QList<QRect>& availableAreas) {
    const QRect frame(position, frameSize);
    const QRect* best = nullptr;
    qint64 bestOverlap = 0;
    for (const QRect& area : availableAreas) {
        const QRect common = area.intersected(frame);
        const qint64 overlap = qint64(common.width()) * common.height();
        if (overlap > bestOverlap) {
            best = &area;
            bestOverlap = overlap;
        }
    }
    if (!best)
        return std::nullopt;
    // Right and bottom edges first, so that a window larger than the area ends at its top left.
    const int x =
        std::max(best->left(), std::min(position.x(), best->left() + best->width() - frameSize.width()));
    const int y =
        std::max(best->top(), std::min(position.y(), best->top() + best->height() - frameSize.height()));
    return QPoint(x, y);
}

} // namespace nv
