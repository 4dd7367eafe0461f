/*
 * Writes an export to the chosen path and turns the outcome, success or failure, into one status
 * bar message.
 */
#include "ViewModels/Kit/ExportFile.h"

#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"

#include <QFileInfo>

namespace nv::ui {

void ExportFile::writeAndReport(const QString& path, const QString& text, bool byteOrderMark) {
    AtomicFile::Options options;
    options.byteOrderMark = byteOrderMark;
    // An empty optional means the file was written; a value is the reason, which goes into the
    // failure text.
    const std::optional<QString> error = AtomicFile::writeText(path, text, options);
    const QString status =
        error ? LocalizationService::format(QStringLiteral("NvString.Main.Status.ExportFailed"), *error)
              : LocalizationService::format(QStringLiteral("NvString.Main.Status.ExportSuccess"),
                                            QFileInfo(path).fileName());
    Messenger::instance().send(UpdateStatusBarMessage{status});
}

} // namespace nv::ui
