/*
 * Turns table rows into tab-separated text and passes it on as messages, so the clipboard itself
 * is not touched here.
 */
#include "ViewModels/Kit/GridClipboard.h"

#include "Models/Messages/CopyToClipboardMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"

namespace nv::ui {

QString GridClipboard::tabText(const QStringList& headerKeys, const QList<QStringList>& rows) {
    // Without rows there is no header line either, and copy() ignores the empty text, so an empty
    // table sends no message.
    if (rows.isEmpty())
        return {};
    QStringList titles;
    for (const QString& key : headerKeys)
        titles.append(LocalizationService::getString(key));
    QString text = titles.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const QStringList& row : rows)
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

void GridClipboard::copy(const QString& text) {
    if (text.isEmpty())
        return;
    Messenger::instance().send(CopyToClipboardMessage{text});
    Messenger::instance().send(
        UpdateStatusBarMessage{LocalizationService::getString(QStringLiteral("NvString.Main.Status.GridCopied"))});
}

} // namespace nv::ui
