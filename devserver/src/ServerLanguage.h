#pragma once

#include <QString>

#include <initializer_list>
#include <string>
#include <utility>

namespace nv::devserver {

/// The language of the answer being written: each request names it in "X-NV-Culture", and every text the
/// server produces is taken in it. Names of signs, stars, days and the like come from the program's own
/// text tables, asked with the culture given explicitly; the server's own sentences are written in both
/// languages here. The language belongs to the thread that answers the request, never to the process.
class ServerLanguage {
public:
    /// Holds a request's language for as long as the answer is being written on this thread.
    class Scope {
    public:
        explicit Scope(const std::string& header);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool m_previous;
    };

    /// "si-LK" for the header "si-LK" (in any letter case); "en" for anything else or none.
    [[nodiscard]] static QString cultureOf(const std::string& header);
    /// The culture of the answer being written: "en" outside a request.
    [[nodiscard]] static QString culture();
    [[nodiscard]] static bool sinhala();

    /// The program's text of a key in the answer's language.
    [[nodiscard]] static QString text(const QString& key);
    [[nodiscard]] static QString text(const char* key) { return text(QString::fromLatin1(key)); }
    /// One of the server's own texts, given in both languages.
    [[nodiscard]] static QString say(const char* english, const char* sinhala);
    /// A template of the program's with its named placeholders ("{Name}") filled in.
    [[nodiscard]] static QString fill(const QString& key,
                                      std::initializer_list<std::pair<const char*, QString>> values);

    /// Sign 1..12, nakshatra 1..27, as the program names them.
    [[nodiscard]] static QString sign(int sign);
    [[nodiscard]] static QString nakshatra(int nakshatra);
    /// The full name of a body by its code ("Su", "Ra", "Ur"); an unknown code comes back unchanged.
    [[nodiscard]] static QString body(const std::string& code);
    /// Thithi 1..30 with its half of the month ("Shukla Dashami", Purnima and Amavasya alone).
    [[nodiscard]] static QString tithi(int tithi);
    [[nodiscard]] static QString yoga(int yoga);
    /// Karana 0..59, the half-thithi counted from new moon.
    [[nodiscard]] static QString karana(int karana);
    /// Weekday 0 (Sunday) .. 6.
    [[nodiscard]] static QString weekday(int weekday);
    /// Month 1 (January) .. 12.
    [[nodiscard]] static QString month(int month);
    /// "1st" .. "12th" for a house.
    [[nodiscard]] static QString ordinal(int n);
    /// Gana, yoni and nadi of a nakshatra (1..27).
    [[nodiscard]] static QString gana(int nakshatra);
    [[nodiscard]] static QString yoni(int nakshatra);
    [[nodiscard]] static QString nadi(int nakshatra);
    /// Muhurtha thathwa 1..20.
    [[nodiscard]] static QString thathwa(int number);
    /// Tara 0 (Janma) .. 8 (Parama Mitra), counted from a birth star.
    [[nodiscard]] static QString tara(int index);
};

} // namespace nv::devserver
