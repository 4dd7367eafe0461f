#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace nv {

/// The fonts bundled with the program and the one rule for Sinhala beside Latin. Inter draws the
/// interface; Noto Sans Sinhala draws Sinhala, because its letter body is as tall as Inter's x-height
/// where Abhaya Libre's is a quarter shorter; Abhaya Libre stays as the last Sinhala fallback. They are
/// compiled in, so the program looks the same on every desktop.
class AppFonts {
public:
    static inline const QString sinhalaFamily = QStringLiteral("Abhaya Libre");
    static inline const QString sinhalaInterfaceFamily = QStringLiteral("Noto Sans Sinhala");
    static inline const QString uiFamily = QStringLiteral("Inter");

    /// Registers the interface's bundled faces once; later calls do nothing. Returns the families loaded.
    static QStringList registerBundled();

    /// The family list that draws text whose Latin is in `latinFamilies`: those faces first, then the Sinhala
    /// faces. A Sinhala face is never put ahead, since Qt draws each letter in the first face that has it; a
    /// list with no Latin face starts with Inter.
    [[nodiscard]] static QStringList families(const QStringList& latinFamilies);
    /// A font of `families({latinFamily})`.
    [[nodiscard]] static QFont font(const QString& latinFamily);

    /// How far a line of `sinhalaInterfaceFamily` reaches above and below its baseline, in pixels.
    struct LineExtent {
        qreal ascent = 0;
        qreal descent = 0;
    };
    /// The extent of a line of the bundled Sinhala interface face at `font`'s pixel size, reckoned from the
    /// face's own vertical metrics as the font engine scales them, so that measuring it loads no font engine;
    /// none when the size is not given in whole pixels or the bundled faces leave the metrics in doubt.
    [[nodiscard]] static std::optional<LineExtent> sinhalaInterfaceExtent(const QFont& font);

    [[nodiscard]] static bool hasSinhala(QStringView text);
    /// `font` as it should draw `text`: letter spacing splits Sinhala syllables apart, so it is dropped from
    /// any text with a Sinhala letter.
    [[nodiscard]] static QFont forText(QFont font, QStringView text);
};

} // namespace nv
