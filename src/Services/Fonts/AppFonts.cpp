#include "Services/Fonts/AppFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QResource>

#include <algorithm>
#include <mutex>

namespace nv {

namespace {

/// A face's line metrics in font units, from its 'head', 'hhea' and 'OS/2' tables.
struct SfntVerticalMetrics {
    int unitsPerEm = 0;
    int ascender = 0;
    int descender = 0; // below the baseline, positive
    bool operator==(const SfntVerticalMetrics&) const = default;
};

quint16 sfntWord(const QByteArray& data, qsizetype at) {
    return at >= 0 && at + 2 <= data.size() ? quint16((quint8(data[at]) << 8) | quint8(data[at + 1])) : 0;
}

qsizetype sfntTable(const QByteArray& data, const char tag[4]) {
    const int tables = sfntWord(data, 4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype entry = 12 + 16 * qsizetype(i);
        if (entry + 16 <= data.size() && data.mid(entry, 4) == QByteArray(tag, 4))
            return (qsizetype(sfntWord(data, entry + 8)) << 16) | sfntWord(data, entry + 10);
    }
    return -1;
}

// The metrics only where the face's three sets agree, so that no rule of which one the engine takes matters.
std::optional<SfntVerticalMetrics> readSfntVerticalMetrics(const QByteArray& data) {
    const qsizetype head = sfntTable(data, "head");
    const qsizetype hhea = sfntTable(data, "hhea");
    const qsizetype os2 = sfntTable(data, "OS/2");
    if (head < 0 || hhea < 0 || os2 < 0 || os2 + 78 > data.size())
        return std::nullopt;
    const SfntVerticalMetrics metrics{sfntWord(data, head + 18), qint16(sfntWord(data, hhea + 4)),
                                      -qint16(sfntWord(data, hhea + 6))};
    const bool gapless = qint16(sfntWord(data, hhea + 8)) == 0 && qint16(sfntWord(data, os2 + 72)) == 0;
    const bool typoAgrees = qint16(sfntWord(data, os2 + 68)) == metrics.ascender &&
                            -qint16(sfntWord(data, os2 + 70)) == metrics.descender;
    const bool winAgrees =
        sfntWord(data, os2 + 74) == metrics.ascender && sfntWord(data, os2 + 76) == metrics.descender;
    if (metrics.unitsPerEm <= 0 || metrics.ascender <= 0 || metrics.descender < 0 || !gapless ||
        !typoAgrees || !winAgrees)
        return std::nullopt;
    return metrics;
}

// FreeType's scaling of a font-unit distance to 26.6 fixed-point pixels at a whole pixel size, step by step
// (its FT_DivFix and FT_MulFix, rounding as they do), so the result is the engine's to the last bit.
qreal freetypeScaled(int units, int unitsPerEm, int pixels) {
    const qint64 scale = ((qint64(pixels) * 64 << 16) + unitsPerEm / 2) / unitsPerEm;
    const qint64 scaled = (qint64(units) * scale + 0x8000) >> 16;
    return qreal(scaled) / 64;
}

struct SinhalaInterfaceMetrics {
    bool read = false;
    std::optional<SfntVerticalMetrics> metrics;
};

SinhalaInterfaceMetrics& sinhalaInterfaceMetrics() {
    static SinhalaInterfaceMetrics metrics;
    return metrics;
}

} // namespace

std::optional<AppFonts::LineExtent> AppFonts::sinhalaInterfaceExtent(const QFont& font) {
    registerBundled();
    const std::optional<SfntVerticalMetrics>& metrics = sinhalaInterfaceMetrics().metrics;
    if (!metrics || font.pixelSize() <= 0)
        return std::nullopt;
    return LineExtent{freetypeScaled(metrics->ascender, metrics->unitsPerEm, font.pixelSize()),
                      freetypeScaled(metrics->descender, metrics->unitsPerEm, font.pixelSize())};
}

QStringList AppFonts::registerBundled()
{
    static QStringList families;
    static std::once_flag once;
    std::call_once(once, [] {
        SinhalaInterfaceMetrics& sinhala = sinhalaInterfaceMetrics();
        const QDir dir(QStringLiteral(":/fonts"));
        // The faces the program's own text is drawn in. Outfit is left to the report page, which loads it
        // from the resources by itself: registered here it cost every start its reading and drew nothing.
        const QStringList interfaceFaces{QStringLiteral("Inter-*.otf"),
                                         QStringLiteral("NotoSansSinhala-*.ttf"),
                                         QStringLiteral("AbhayaLibre-*.ttf")};
        for (const QString& name : dir.entryList(interfaceFaces, QDir::Files)) {
            // Stored uncompressed, a font is read where the program holds it rather than copied to the heap.
            const QResource resource(dir.filePath(name));
            const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
                                        ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                                  resource.size())
                                        : resource.uncompressedData();
            const int id = QFontDatabase::addApplicationFontFromData(data);
            if (id < 0)
                continue;
            const QStringList loaded = QFontDatabase::applicationFontFamilies(id);
            for (const QString& family : loaded)
                if (!families.contains(family))
                    families.append(family);
            // Every weight of the face must give the same metrics, whichever one a font picks.
            if (loaded.contains(sinhalaInterfaceFamily)) {
                const std::optional<SfntVerticalMetrics> own = readSfntVerticalMetrics(data);
                sinhala.metrics = !sinhala.read || sinhala.metrics == own ? own : std::nullopt;
                sinhala.read = true;
            }
        }
    });
    return families;
}

QStringList AppFonts::families(const QStringList& latinFamilies)
{
    const QStringList sinhala{sinhalaInterfaceFamily, sinhalaFamily};
    QStringList out;
    for (const QString& family : latinFamilies) {
        const QString name = family.trimmed();
        if (!name.isEmpty() && !sinhala.contains(name, Qt::CaseInsensitive) && !out.contains(name))
            out << name;
    }
    if (out.isEmpty())
        out << uiFamily;
    return out + sinhala;
}

QFont AppFonts::font(const QString& latinFamily)
{
    QFont font;
    font.setFamilies(families({latinFamily}));
    return font;
}

bool AppFonts::hasSinhala(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0D80 && c.unicode() <= 0x0DFF; });
}

QFont AppFonts::forText(QFont font, QStringView text)
{
    if (font.letterSpacing() != 0 && hasSinhala(text))
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return font;
}

} // namespace nv
