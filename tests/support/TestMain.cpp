#include "NvTest.h"

#ifdef NV_TEST_NO_WIDGETS
#include <QGuiApplication>
#else
#include <QApplication>
#endif
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace nv::test {

std::vector<TestClassEntry>& registry()
{
    static std::vector<TestClassEntry> entries;
    return entries;
}

QString dataPath(const QString& relative)
{
    // ctest says where the data is (main checks it); no absolute path is compiled in, so ccache can
    // share objects between clones.
    return QDir(qEnvironmentVariable("NV_TEST_DATA")).filePath(relative);
}

QString scratchFolder()
{
    static QTemporaryDir dir;
    static int counter = 0;
    const QString path = dir.filePath(QString::number(++counter));
    QDir().mkpath(path);
    return path;
}

} // namespace nv::test

int main(int argc, char* argv[])
{
    // Per-user files of the program under test go to a private folder, never the developer's own.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("HOME", home.path().toUtf8());
    // The screen ctest gives the tests, with room for the main window's first-run size.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("NV_SOURCE_DIR")
                                       ? QByteArray("offscreen")
                                       : "offscreen:configfile=" + qgetenv("NV_SOURCE_DIR") +
                                             "/tests/support/offscreen-screen.json");

#ifdef NV_TEST_NO_WIDGETS
    QGuiApplication app(argc, argv);
#else
    QApplication app(argc, argv);
#endif
    // Without its data a test would fail for a reason it does not name, or pass for having checked
    // nothing.
    const QString data = qEnvironmentVariable("NV_TEST_DATA");
    if (data.isEmpty() || !QDir(data).exists()) {
        std::fprintf(stderr,
                     "NV_TEST_DATA names no folder (\"%s\"): run the tests with ctest, or set it to the "
                     "repository's tests/data.\n",
                     qPrintable(data));
        return EXIT_FAILURE;
    }

    int failures = 0;
    // QtTest reports an exception that escapes a test and throws it on; ending here, with the stack
    // unwound, keeps Qt's crash handler from taking it for a crash and a non-zero exit says it failed.
    try {
        for (const auto& entry : nv::test::registry()) {
            auto object = entry.create();
            failures += QTest::qExec(object.get(), argc, argv);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "A test ended with an exception: %s\n", error.what());
        return EXIT_FAILURE;
    } catch (...) {
        std::fprintf(stderr, "A test ended with an exception.\n");
        return EXIT_FAILURE;
    }
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
