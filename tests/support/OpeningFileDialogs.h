/*
 * Lets a test go through File > Open without a real dialog. The pickers answer at once with paths
 * fixed at construction, and openFileFromMenu triggers the window's own menu action, so the normal
 * open code runs. The window must be using these pickers before the menu helper is called.
 */
#pragma once

#include "Services/Ui/FileDialogs.h"
#include "Views/MainWindow.h"

#include <QAction>
#include <QMenu>

namespace nv::test {

/// File pickers that open one fixed file and save to another, or nowhere.
class OpeningFileDialogs : public ui::FileDialogs {
public:
    explicit OpeningFileDialogs(QString path, std::optional<QString> save = std::nullopt)
        : m_path(std::move(path))
        , m_save(std::move(save)) {}
    // Returned as given, with no check that the file exists.
    std::optional<QString> openFile(QWidget*, const QString&, const QStringList&) override { return m_path; }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&, const QStringList&,
                                    const QString&) override {
        return m_save;
    }

private:
    QString m_path;
    std::optional<QString> m_save;
};

/// File > Open of the window's More menu.
inline void openFileFromMenu(ui::MainWindow& window) {
    // If no entry carries these keys, nothing is triggered.
    for (QAction* menu : window.moreMenu()->actions())
        if (menu->property("nvKey").toString() == QLatin1String("NvString.Menu.File"))
            for (QAction* item : menu->menu()->actions())
                if (item->property("nvKey").toString() == QLatin1String("NvString.Menu.Open"))
                    item->trigger();
}

} // namespace nv::test
