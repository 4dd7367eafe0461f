#pragma once

#include <QByteArray>
#include <QStringList>

namespace nv {

/// Whether the report printer's web engine keeps its sandbox. The engine refuses to start its sandbox as
/// root and then ends the whole process, without a message, unless it was told to run without one; so
/// the choice is made before the engine exists.
class WebEngineSandbox {
public:
    enum class Choice {
        Keep,       ///< a user other than root: the sandbox stays on
        TurnOff,    ///< root without the switch: this process turns the sandbox off
        AlreadyOff, ///< the environment or the command line already says so
    };

    /// The choice for a process of that user, whether QTWEBENGINE_DISABLE_SANDBOX is set, the value of
    /// QTWEBENGINE_CHROMIUM_FLAGS and the process's arguments.
    [[nodiscard]] static Choice choose(bool root, bool disableVariableSet, const QByteArray& chromiumFlags,
                                       const QStringList& arguments);

    /// Makes the choice for this process and, when it is TurnOff, sets the engine's switch in this
    /// process's environment. Call before the application object is made.
    static Choice prepareThisProcess(int argc, char** argv);
};

} // namespace nv
