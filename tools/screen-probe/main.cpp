// nerivale-screen-probe DUMP X Y WIDTH HEIGHT
// Exit 0 when the rectangle of the X window dump shows something drawn, 1 when it is one flat colour
// (a window mapped but never drawn), 2 when the dump cannot be read. One line tells what was seen.
#include "ScreenProbe.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: nerivale-screen-probe DUMP X Y WIDTH HEIGHT\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    QString error;
    const auto image = nv::tools::readWindowDump(file.readAll(), &error);
    if (!image) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error));
        return 2;
    }
    const QRect area(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    const nv::tools::PaintedArea seen = nv::tools::inspect(*image, area);
    std::printf("%s: %d colours, %.1f%% ink\n", seen.looksDrawn() ? "drawn" : "flat", seen.colours,
                100.0 * seen.inkShare);
    return seen.looksDrawn() ? 0 : 1;
}
