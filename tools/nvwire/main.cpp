// nvwire: a developer tool that runs one JSON value through the codecs.
//   nvwire <Type> [--context wire|nv|core] < in.json   reads a value of a registered type and prints
//                                                      its canonical encoding, or the error (exit 1)
//   nvwire --check-any < in.json                        checks that the text is one valid JSON value
//   nvwire --list                                       lists the registered types and their contexts
//   nvwire --check-catalogue                            checks that every wire catalogue type is
//                                                      registered for the wire (exit 1 naming the rest)

#include "WireTypeRegistry.h"

#include "Services/Calculation/Api/WireCatalogue.h"
#include "Core/Serialization/JsonError.h"
#include "Core/Serialization/JsonReader.h"

#include <QFile>

#include <cstdio>

using nv::nvwire::Context;
using nv::nvwire::WireTypeRegistry;

namespace {

constexpr const char* ContextNames[] = {"wire", "nv", "core"};

int usage() {
    std::fputs("usage: nvwire <Type> [--context wire|nv|core] < in.json\n"
               "       nvwire --check-any < in.json\n"
               "       nvwire --list\n"
               "       nvwire --check-catalogue\n",
               stderr);
    return 2;
}

QByteArray readStandardInput() {
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

void printError(const nv::JsonError& error) {
    std::fprintf(stderr, "%s\n", error.what());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    const QString first = QString::fromLocal8Bit(argv[1]);

    if (first == QLatin1String("--list")) {
        for (const auto& type : WireTypeRegistry::all()) {
            std::printf("%s", qPrintable(type.name));
            for (int c = 0; c < 3; ++c)
                if (type.in(Context(c)))
                    std::printf(" %s", ContextNames[c]);
            std::printf("\n");
        }
        return 0;
    }

    if (first == QLatin1String("--check-catalogue")) {
        int missing = 0;
        for (const auto& entry : nv::WireCatalogue::entries()) {
            const auto* type = WireTypeRegistry::find(entry.name);
            if (!type || !type->in(Context::Wire)) {
                std::fprintf(stderr, "nvwire: %s is not registered for the wire\n", qPrintable(entry.name));
                ++missing;
            }
        }
        std::printf("%zu catalogue types, %d not registered\n", nv::WireCatalogue::entries().size(), missing);
        return missing == 0 ? 0 : 1;
    }

    if (first == QLatin1String("--check-any")) {
        const QByteArray text = readStandardInput();
        try {
            nv::JsonReader reader(text);
            reader.skip();
            reader.finish();
        } catch (const nv::JsonError& error) {
            printError(error);
            return 1;
        }
        return 0;
    }

    int context = int(Context::Wire);
    if (argc == 4 && QLatin1String(argv[2]) == QLatin1String("--context")) {
        const QString name = QString::fromLocal8Bit(argv[3]);
        context = -1;
        for (int c = 0; c < 3; ++c)
            if (name == QLatin1String(ContextNames[c]))
                context = c;
        if (context < 0)
            return usage();
    } else if (argc != 2) {
        return usage();
    }

    const auto* type = WireTypeRegistry::find(first);
    if (!type) {
        std::fprintf(stderr, "nvwire: unknown type '%s' (see nvwire --list)\n", argv[1]);
        return 2;
    }
    if (!type->in(Context(context))) {
        std::fprintf(stderr, "nvwire: %s is not part of the %s context\n", argv[1], ContextNames[context]);
        return 2;
    }
    try {
        const QByteArray out = type->roundTrip(Context(context), readStandardInput());
        std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
        std::fputc('\n', stdout);
    } catch (const nv::JsonError& error) {
        printError(error);
        return 1;
    }
    return 0;
}
