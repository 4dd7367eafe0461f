#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace nv {

/// Asks the main window for a path to save to. `onFileChosen` receives the chosen local path, or none
/// when the picker is cancelled. A request is compared by identity, never by its members.
class RequestFileSaveMessage {
public:
    RequestFileSaveMessage(QString suggestedFileName, QString defaultExtension,
                           std::function<void(const std::optional<QString>&)> onFileChosen)
        : suggestedFileName(std::move(suggestedFileName))
        , defaultExtension(std::move(defaultExtension))
        , onFileChosen(std::move(onFileChosen)) {}
    Q_DISABLE_COPY_MOVE(RequestFileSaveMessage)

    const QString suggestedFileName;
    const QString defaultExtension;
    const std::function<void(const std::optional<QString>&)> onFileChosen;
};

} // namespace nv
