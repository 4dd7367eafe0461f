#include "Services/Ui/FileDialogs.h"

#include <QFileDialog>

namespace nv::ui {

namespace {

class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                                    const QStringList& filters, const QString& defaultExtension) override {
        QFileDialog dialog(parent, title, QString(), filters.join(QStringLiteral(";;")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultExtension);
        dialog.selectFile(suggestedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QString> openFile(QWidget* parent, const QString& title,
                                    const QStringList& filters) override {
        const QString path =
            QFileDialog::getOpenFileName(parent, title, QString(), filters.join(QStringLiteral(";;")));
        if (path.isEmpty())
            return std::nullopt;
        return path;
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
