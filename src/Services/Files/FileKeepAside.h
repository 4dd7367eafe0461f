#pragma once

#include <QObject>
#include <QString>

namespace nv {

/// Carries the one-time warnings about per-user files that could not be read. The main window shows
/// them in its status bar.
class FileWarnings : public QObject
{
    Q_OBJECT
public:
    static FileWarnings& instance();

    void raise(const QString& text);

signals:
    void warningRaised(const QString& text);
};

/// The step every store takes before defaults could overwrite a per-user file it cannot read: the
/// file is renamed to "<name>.bad" (replacing an older one), readable by its owner only, and one
/// warning is raised.
class FileKeepAside
{
public:
    /// Moves `path` aside. `reason` is appended to the warning. Returns the new path, or an empty
    /// text when the file was missing or could not be moved (the warning then says so).
    static QString keepAside(const QString& path, const QString& reason);
    /// Where `path` is kept aside.
    [[nodiscard]] static QString keptAsidePath(const QString& path);
    /// Removes the kept-aside copy of `path`, if any: a copy that may hold a secret goes with it.
    static void discard(const QString& path);
};

} // namespace nv
