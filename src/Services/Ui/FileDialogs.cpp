#include "Services/Ui/FileDialogs.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace nv::ui {

namespace {

// Qt's own dialog opens at a size that cuts its column heads, sizes and dates, more so in Sinhala:
// open it larger (within the screen) and widen each column to its head and its entries once the
// folder is read. A desktop's native dialog has none of these parts and is left as it is.
void fitToItsTexts(QFileDialog& dialog) {
    const QScreen* screen = dialog.screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 700);
    dialog.resize(std::min(880, room.width() * 9 / 10), std::min(560, room.height() * 9 / 10));
    // Qt makes the dialog's parts when it shows it, so the columns are seen to once it runs. The
    // name column keeps Qt's width (a long file name may shorten, as names do elsewhere) but never
    // cuts its head; the others follow their head and entries.
    QTimer::singleShot(0, &dialog, [&dialog] {
        auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!files)
            return;
        QHeaderView* header = files->header();
        if (header->count() > 0 && header->sectionSize(0) < header->sectionSizeHint(0))
            header->resizeSection(0, header->sectionSizeHint(0));
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    });
}

class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                                    const QStringList& filters, const QString& defaultExtension) override {
        QFileDialog dialog(parent, title, QString(), filters.join(QStringLiteral(";;")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultExtension);
        dialog.selectFile(suggestedName);
        fitToItsTexts(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QString> openFile(QWidget* parent, const QString& title,
                                    const QStringList& filters) override {
        QFileDialog dialog(parent, title, QString(), filters.join(QStringLiteral(";;")));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        fitToItsTexts(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

std::unique_ptr<FileDialogs>& installed() {
    static std::unique_ptr<FileDialogs> dialogs = std::make_unique<QtFileDialogs>();
    return dialogs;
}

} // namespace

FileDialogs& FileDialogs::instance() {
    return *installed();
}

void FileDialogs::setInstance(std::unique_ptr<FileDialogs> dialogs) {
    installed() = dialogs ? std::move(dialogs) : std::make_unique<QtFileDialogs>();
}

} // namespace nv::ui
