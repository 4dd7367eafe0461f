#include "Services/Report/WebEngineSandbox.h"

#include <QtGlobal>

#include <unistd.h>

namespace nv {

namespace {

const char* const disableVariable = "QTWEBENGINE_DISABLE_SANDBOX";
const QByteArray noSandboxSwitch("--no-sandbox");

} // namespace

WebEngineSandbox::Choice WebEngineSandbox::choose(bool root, bool disableVariableSet,
                                                  const QByteArray& chromiumFlags,
                                                  const QStringList& arguments) {
    // The engine asks only whether the variable is set, whatever its value.
    if (disableVariableSet || chromiumFlags.split(' ').contains(noSandboxSwitch) ||
        arguments.contains(QString::fromLatin1(noSandboxSwitch)))
        return Choice::AlreadyOff;
    return root ? Choice::TurnOff : Choice::Keep;
}

WebEngineSandbox::Choice WebEngineSandbox::prepareThisProcess(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Choice choice = choose(geteuid() == 0, qEnvironmentVariableIsSet(disableVariable),
                                 qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), arguments);
    // The engine refuses root without this switch by ending the process. This process loads only the
    // report the program wrote and reaches nothing else, so it prints without the sandbox.
    if (choice == Choice::TurnOff)
        qputenv(disableVariable, "1");
    return choice;
}

} // namespace nv
