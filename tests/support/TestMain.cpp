#include "NvTest.h"

#ifdef NV_TEST_NO_WIDGETS
#include <QGuiApplication>
#else
#include <QApplication>
#endif
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

namespace nv::test {

std::vector<TestClassEntry>& registry()
{
    static std::vector<TestClassEntry> entries;
    return entries;
}

QString dataPath(const QString& relative)
{
    // ctest says where the data is; no absolute path is compiled in, so ccache can share objects
    // between clones.
    QString root = qEnvironmentVariable("NV_TEST_DATA");
    if (root.isEmpty())
        root = QStringLiteral("tests/data");
    return QDir(root).filePath(relative);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

#ifdef NV_TEST_NO_WIDGETS
    QGuiApplication app(argc, argv);
#else
    QApplication app(argc, argv);
#endif
    int failures = 0;
    for (const auto& entry : nv::test::registry()) {
        auto object = entry.create();
        failures += QTest::qExec(object.get(), argc, argv);
    }
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
