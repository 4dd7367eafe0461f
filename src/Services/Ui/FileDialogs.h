#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace nv::ui {

/// The file pickers behind an interface, so tests can install a fake. Filters are written as
/// "Text Files (*.txt)"; an empty answer means the user cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& title,
                                            const QString& suggestedName, const QStringList& filters,
                                            const QString& defaultExtension) = 0;
    virtual std::optional<QString> openFile(QWidget* parent, const QString& title,
                                            const QStringList& filters) = 0;

    /// The process-wide pickers: Qt's unless a test installed others.
    static FileDialogs& instance();
    /// Installs `dialogs` (null restores Qt's).
    static void setInstance(std::unique_ptr<FileDialogs> dialogs);
};

} // namespace nv::ui
