/*
 * Scans source files line by line and reports each quoted include that leads to a higher layer
 * than the file's own. The first folder below the source root decides a file's layer, and the
 * first folder in the include path decides the target's. One test runs the scan over a small
 * planted tree with known results, which shows that it can find something; the other runs it over
 * the real sources and expects an empty list.
 */
#include "NvTest.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// The layers from the ground up; an include may point to its own layer or one below it. Folders of
// src/ that are not listed (pch) are not checked.
const QList<QPair<QString, int>>& layerTable()
{
    // Folders with the same number may include each other, as Views and Controls at 4 do. A new
    // top folder goes unchecked until it has a row here.
    static const QList<QPair<QString, int>> table{
        {"Core", 0},     {"Models", 1},     {"Services", 2}, {"ViewModels", 3},
        {"Controls", 4}, {"Converters", 4}, {"Views", 4},    {"App", 5},
        {"ReportPrinter", 5},
    };
    return table;
}

// The -1 for an unlisted folder works on both sides: a file there is skipped, and an include that
// points there is never above the file's own layer.
int layerOf(const QString& topFolder)
{
    for (const auto& [folder, layer] : layerTable())
        if (folder == topFolder)
            return layer;
    return -1;
}

// Every quoted include under srcRoot that points to a higher layer than the file's own, as
// "file:line: includes "X"".
QStringList upwardIncludes(const QString& srcRoot)
{
    // Captures the first folder of the path. An include in angle brackets, or a quoted name
    // without a slash, does not match and is not checked.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([^/"]+)/[^"]*")"));
    QStringList found;
    QDirIterator it(srcRoot, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The extra 1 drops the slash after the root, so srcRoot must be given without a trailing
        // one.
        const QString relative = path.mid(srcRoot.size() + 1);
        const int own = layerOf(relative.section('/', 0, 0));
        if (own < 0)
            continue;
        QFile file(path);
        // Returned as a finding, so that a file nobody could check makes the test fail instead of
        // passing unseen.
        if (!file.open(QIODevice::ReadOnly))
            return {relative + ": cannot be read"};
        int line = 0;
        while (!file.atEnd()) {
            ++line;
            const auto match = include.match(QString::fromUtf8(file.readLine()));
            // For a file in Models (1), an include from Views (4) is reported, while one from Core
            // (0) is not.
            if (match.hasMatch() && layerOf(match.captured(1)) > own)
                found.append(QStringLiteral("%1:%2: includes \"%3\"")
                                 .arg(relative)
                                 .arg(line)
                                 .arg(match.captured(0).section('"', 1, 1)));
        }
    }
    // The directory iterator promises no order; sorting lets the result be compared with a fixed
    // list.
    found.sort();
    return found;
}

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class LayeringTest : public QObject
{
    Q_OBJECT
private slots:
    void findsAPlantedUpwardInclude()
    {
        const QString root = nv::test::scratchFolder() + "/src";
        // Only the fourth line is a finding: the Core include points down and QWidget is in angle
        // brackets. The spaces around the # show that such spelling is caught too.
        writeFile(root + "/Models/Chart/Planted.h",
                  "#pragma once\n#include \"Core/Text/NumberFormat.h\"\n#include <QWidget>\n"
                  "  #  include \"Views/MainWindow.h\"\n");
        writeFile(root + "/Services/Fine.cpp", "#include \"Models/Chart/ChartDto.h\"\n#include \"Services/X.h\"\n");
        writeFile(root + "/Core/Up.cpp", "#include \"Services/Calculation/Api/ICalcService.h\"\n");
        writeFile(root + "/ViewModels/Up.h", "#include \"Controls/Horoscope/NatalChartControl.h\"\n");
        writeFile(root + "/App/Top.cpp", "#include \"Views/MainWindow.h\"\n#include \"Core/Async/Task.h\"\n");
        // Points to Views but is not expected below, because pch has no row in the table.
        writeFile(root + "/pch/UiPch.h", "#include \"Views/MainWindow.h\"\n");
        QCOMPARE(upwardIncludes(root),
                 QStringList({"Core/Up.cpp:1: includes \"Services/Calculation/Api/ICalcService.h\"",
                              "Models/Chart/Planted.h:4: includes \"Views/MainWindow.h\"",
                              "ViewModels/Up.h:1: includes \"Controls/Horoscope/NatalChartControl.h\""}));
    }

    void sourcesKeepTheirLayers()
    {
        const QString root = qEnvironmentVariable("NV_SOURCE_DIR") + "/src";
        // With NV_SOURCE_DIR unset, root would be just "/src". Without this check, a missing
        // folder would give no findings and the test would pass having read nothing.
        QVERIFY2(QFileInfo(root + "/Core").isDir(), qPrintable("no sources at " + root));
        const QStringList found = upwardIncludes(root);
        QVERIFY2(found.isEmpty(), qPrintable("upward includes:\n" + found.join('\n')));
    }
};

NV_TEST_CLASS(LayeringTest)
#include "LayeringTest.moc"
