/*
 * Answers Qt's requests for its own dialog, button and menu texts from the program's localization
 * tables. install() puts one translator on the application; from then on Qt calls translate() with
 * a context and an English source, which keysBySource() turns into a localization key and
 * LocalizationUi into text. The language is read at every call, so a switch needs no second
 * installation. The table has to be in step with the strings Qt asks for, since a pair that is not
 * found leaves Qt's own text in place.
 */
#include "Services/Localization/Ui/QtOwnTexts.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/Ui/LocalizationUi.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

namespace nv {

namespace {

// Context and source are compared byte for byte, so '&', line breaks, "%1" and letter case must
// stand exactly as Qt passes them. The same word in another context needs its own row: "Select
// All" is listed for both QLineEdit and QWidgetTextControl, and QAbstractSpinBox has it with an
// '&'.
constexpr QtOwnTexts::Entry kEntries[] = {
    // The buttons Qt labels itself (message boxes, the file dialog's Cancel).
    {"QPlatformTheme", "OK", "NvString.Action.Ok"},
    {"QPlatformTheme", "Cancel", "NvString.Action.Cancel"},
    {"QPlatformTheme", "Apply", "NvString.Action.Apply"},
    {"QPlatformTheme", "Close", "NvString.Action.Close"},
    {"QPlatformTheme", "Open", "NvString.Menu.Open"},
    {"QPlatformTheme", "Save", "NvString.Menu.Save"},
    {"QPlatformTheme", "&Yes", "NvString.Qt.Yes"},
    {"QPlatformTheme", "&No", "NvString.Qt.No"},
    // The file dialog Qt draws where the desktop offers none.
    {"QFileDialog", "&Open", "NvString.Menu.Open"},
    {"QFileDialog", "&Save", "NvString.Menu.Save"},
    {"QFileDialog", "&Choose", "NvString.Qt.Choose"},
    {"QFileDialog", "Look in:", "NvString.Qt.LookIn"},
    {"QFileDialog", "File &name:", "NvString.Qt.FileName"},
    {"QFileDialog", "Files of type:", "NvString.Qt.FilesOfType"},
    {"QFileDialog", "All Files (*)", "NvString.Dialog.Filter.AllFiles"},
    {"QFileDialog", "Back", "NvString.Qt.Back"},
    {"QFileDialog", "Go back", "NvString.Qt.GoBack"},
    {"QFileDialog", "Forward", "NvString.Qt.Forward"},
    {"QFileDialog", "Go forward", "NvString.Qt.GoForward"},
    {"QFileDialog", "Parent Directory", "NvString.Qt.ParentFolder"},
    {"QFileDialog", "Go to the parent directory", "NvString.Qt.GoToParentFolder"},
    {"QFileDialog", "Create New Folder", "NvString.Qt.CreateFolder"},
    {"QFileDialog", "Create a New Folder", "NvString.Qt.CreateAFolder"},
    {"QFileDialog", "List View", "NvString.Qt.ListView"},
    {"QFileDialog", "Change to list view mode", "NvString.Qt.ToListView"},
    {"QFileDialog", "Detail View", "NvString.Qt.DetailView"},
    {"QFileDialog", "Change to detail view mode", "NvString.Qt.ToDetailView"},
    {"QFileDialog", "Sidebar", "NvString.Qt.Sidebar"},
    {"QFileDialog", "List of places and bookmarks", "NvString.Qt.Places"},
    {"QFileDialog", "Files", "NvString.Qt.Files"},
    {"QFileDialog", "Recent Places", "NvString.Qt.RecentPlaces"},
    {"QFileDialog", "&Rename", "NvString.Qt.Rename"},
    {"QFileDialog", "&Delete", "NvString.Qt.Delete"},
    {"QFileDialog", "Show &hidden files", "NvString.Qt.ShowHidden"},
    {"QFileDialog", "&New Folder", "NvString.Qt.NewFolder"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "NvString.Qt.ReplaceFile"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "NvString.Qt.FileNotFound"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "NvString.Qt.ConfirmDelete"},
    {"QFileSystemModel", "Name", "NvString.Qt.Name"},
    {"QFileSystemModel", "Size", "NvString.Qt.Size"},
    {"QFileSystemModel", "Type", "NvString.Qt.Type"},
    {"QFileSystemModel", "Date Modified", "NvString.Qt.DateModified"},
    {"QFileSystemModel", "Computer", "NvString.Qt.Computer"},
    {"QAbstractFileIconProvider", "Drive", "NvString.Qt.Drive"},
    {"QAbstractFileIconProvider", "Folder", "NvString.Qt.Folder"},
    {"QAbstractFileIconProvider", "File", "NvString.Qt.File"},
    // The context menus of one-line and longer text boxes and of the number and date fields.
    {"QLineEdit", "&Undo", "NvString.Qt.Undo"},
    {"QLineEdit", "&Redo", "NvString.Qt.Redo"},
    {"QLineEdit", "Cu&t", "NvString.Qt.Cut"},
    {"QLineEdit", "&Copy", "NvString.Qt.Copy"},
    {"QLineEdit", "&Paste", "NvString.Qt.Paste"},
    {"QLineEdit", "Delete", "NvString.Qt.Delete"},
    {"QLineEdit", "Select All", "NvString.Qt.SelectAll"},
    {"QWidgetTextControl", "&Undo", "NvString.Qt.Undo"},
    {"QWidgetTextControl", "&Redo", "NvString.Qt.Redo"},
    {"QWidgetTextControl", "Cu&t", "NvString.Qt.Cut"},
    {"QWidgetTextControl", "&Copy", "NvString.Qt.Copy"},
    {"QWidgetTextControl", "Copy &Link Location", "NvString.Qt.CopyLink"},
    {"QWidgetTextControl", "&Paste", "NvString.Qt.Paste"},
    {"QWidgetTextControl", "Delete", "NvString.Qt.Delete"},
    {"QWidgetTextControl", "Select All", "NvString.Qt.SelectAll"},
    {"QAbstractSpinBox", "&Select All", "NvString.Qt.SelectAll"},
    {"QAbstractSpinBox", "&Step up", "NvString.Qt.StepUp"},
    {"QAbstractSpinBox", "Step &down", "NvString.Qt.StepDown"},
};

// Built on the first call and kept for the rest of the run. It holds localization keys rather than
// texts, so it stays valid when the language changes.
const QHash<QByteArray, QString>& keysBySource() {
    static const QHash<QByteArray, QString> keys = [] {
        QHash<QByteArray, QString> byContextAndSource;
        // The separator keeps the two parts apart: without it, context "AB" with source "C" and
        // context "A" with source "BC" would share one entry. If a pair were listed twice, the
        // later row would win.
        for (const auto& entry : kEntries)
            byContextAndSource.insert(QByteArray(entry.context) + '\x1f' + entry.source,
                                      QString::fromLatin1(entry.key));
        return byContextAndSource;
    }();
    return keys;
}

} // namespace

// The disambiguation and the count are ignored, so one context and source give the same text
// whatever Qt passes for those two.
QString QtOwnTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    // A null string tells Qt that this translator has no answer; it then tries the other
    // translators and at last falls back to the source text.
    if (!context || !sourceText || LocalizationService::currentCulture() == QLatin1String("en"))
        return {};
    const auto& keys = keysBySource();
    // The lookup key must be put together exactly as in keysBySource(), separator included, or
    // nothing would be found.
    const auto it = keys.constFind(QByteArray(context) + '\x1f' + sourceText);
    // A pair outside the table gives a null string, not its source text, so that other installed
    // translators still get their turn.
    return it != keys.constEnd() ? LocalizationUi::text(*it) : QString();
}

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const QtOwnTexts::Entry> QtOwnTexts::entries() {
    return kEntries;
}

// To be called once the application object exists. QCoreApplication::installTranslator() is static
// and acts on the current application, so the argument, which only becomes the owner, should be
// that same object.
void QtOwnTexts::install(QCoreApplication* application) {
    // Owned by the application, so a test that makes a new one installs afresh.
    static QPointer<QtOwnTexts> installed;
    // The QPointer turns null when the application deletes its child, which is what lets a later
    // application pass this test.
    if (installed || !application)
        return;
    installed = new QtOwnTexts;
    // Installing a translator does not hand over ownership; the parent is what deletes it.
    installed->setParent(application);
    QCoreApplication::installTranslator(installed);
}

} // namespace nv
