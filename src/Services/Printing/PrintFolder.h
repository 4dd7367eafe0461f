#pragma once

#include <QByteArray>
#include <QString>

namespace nv {

/// The folder where Print puts the PDF it hands to the desktop viewer: "Nerivale/print" under the user's
/// runtime folder (else the cache folder), never the shared temporary folder, where another local user
/// could create the folder or plant a link under the file's name first.
class PrintFolder {
public:
    /// The print folder below `root`, created owner-only (0700) where missing. Throws std::runtime_error
    /// when a part of it is a link, is not a folder, or is not the user's own.
    [[nodiscard]] static QString ensure(const QString& root);
    /// ensure() below the runtime folder, else the cache folder.
    [[nodiscard]] static QString ensure();
    /// Writes `bytes` as `fileName` in `folder` as one whole file. A link already at that name is removed,
    /// not followed, so what it points at stays as it was. Throws std::runtime_error.
    static QString writeFile(const QString& folder, const QString& fileName, const QByteArray& bytes);
};

} // namespace nv
