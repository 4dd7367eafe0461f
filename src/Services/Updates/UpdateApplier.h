#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace nv {

/// Applies a staged update once the program has exited: at exit the program starts itself again with
/// the hook's arguments; that copy waits for the first to end, verifies the staged package once more
/// and unpacks it (a gzip tar archive) into the program's folder.
class UpdateApplier {
public:
    static inline const QString hookArgument = QStringLiteral("--nv-apply-update");

    /// Arranges for the update staged in `stagingFolder` to be applied after this process exits.
    static void applyAfterExit(const QString& stagingFolder);

    /// The start-up hook, run first in main: the exit code when the arguments are the hook's own (the
    /// process then ends), none otherwise.
    [[nodiscard]] static std::optional<int> runStartupHook(int argc, char* argv[]);

    /// Verifies the update described by `stagedFile` and unpacks it into `installFolder` (which must hold
    /// the installed-copy marker); the error text, or none on success.
    [[nodiscard]] static std::optional<QString>
    apply(const QString& stagedFile, const QByteArray& publicKeyBase64, const QString& installFolder);
};

} // namespace nv
