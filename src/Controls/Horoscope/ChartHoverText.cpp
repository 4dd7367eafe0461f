/*
 * Builds a hover line from the list of houses, which is scanned once by house number for planetary
 * aspects and once by sign number for sign aspects. The aspect tests need raw body codes, so
 * labels stay as given while they are collected and joined, and are localized word by word only
 * when the line is put together. No state is kept between calls.
 */
#include "Controls/Horoscope/ChartHoverText.h"

#include "Services/Localization/LocalizationService.h"

#include <cstdlib>

namespace nv::ui {

namespace {
QString tr(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// Keeps the order of first appearance. Labels are compared exactly, so "Sa" and "(Sa)" both stay
// in the list.
QString joinUnique(const QStringList& labels) {
    QStringList unique;
    for (const QString& l : labels)
        if (!unique.contains(l))
            unique.append(l);
    return unique.isEmpty() ? tr("NvString.Common.None") : unique.join(QLatin1Char(' '));
}

QString localizeWords(const QString& text) {
    QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& p : parts)
        p = ChartHoverText::localizeBody(p);
    return parts.join(QLatin1Char(' '));
}

// Takes any run of either parenthesis off both ends, so "(Sa)" becomes the "Sa" that isAspecting
// compares with; without this a retrograde body would miss its special aspects.
QString stripParentheses(QString label) {
    while (label.startsWith(QLatin1Char('(')) || label.startsWith(QLatin1Char(')')))
        label.remove(0, 1);
    while (label.endsWith(QLatin1Char('(')) || label.endsWith(QLatin1Char(')')))
        label.chop(1);
    return label;
}

// Signs 1, 2, 3 give 0, 1, 2 and the cycle repeats from 4.
int modality(int sign) {
    return (sign - 1) % 3;
}
} // namespace

QString ChartHoverText::localizeBody(const QString& label) {
    if (label.trimmed().isEmpty())
        return label;
    // Only the inside is looked up, by recursion, and the pair is put back around the result. "()"
    // comes back unchanged, since its empty inside returns early.
    if (label.size() >= 2 && label.startsWith(QLatin1Char('(')) && label.endsWith(QLatin1Char(')')))
        return QLatin1Char('(') + localizeBody(label.mid(1, label.size() - 2)) + QLatin1Char(')');
    return LocalizationService::getBodyAbbreviation(label);
}

QString ChartHoverText::signName(int sign) {
    static const char* const keys[] = {
        "NvString.Sign.Aries",     "NvString.Sign.Taurus",   "NvString.Sign.Gemini",
        "NvString.Sign.Cancer",    "NvString.Sign.Leo",      "NvString.Sign.Virgo",
        "NvString.Sign.Libra",     "NvString.Sign.Scorpio",  "NvString.Sign.Sagittarius",
        "NvString.Sign.Capricorn", "NvString.Sign.Aquarius", "NvString.Sign.Pisces"};
    // The range check guards the array: signs count from 1, the keys from 0.
    return tr(sign >= 1 && sign <= 12 ? keys[sign - 1] : "NvString.Common.None");
}

QString ChartHoverText::lordName(int sign) {
    static const char* const keys[] = {
        "NvString.Planet.Mars",   "NvString.Planet.Venus",  "NvString.Planet.Mercury",
        "NvString.Planet.Moon",   "NvString.Planet.Sun",    "NvString.Planet.Mercury",
        "NvString.Planet.Venus",  "NvString.Planet.Mars",   "NvString.Planet.Jupiter",
        "NvString.Planet.Saturn", "NvString.Planet.Saturn", "NvString.Planet.Jupiter"};
    return tr(sign >= 1 && sign <= 12 ? keys[sign - 1] : "NvString.Common.None");
}

bool ChartHoverText::isAspecting(const QString& body, int from, int to) {
    // The remainder of a negative number is negative in C++, hence the added 12 and second
    // remainder. From 11 to 2 gives -9, then 3. The distance counts from 0, so 6 is the opposite
    // house, the seventh when the starting house is counted as the first.
    const int d = ((to - from) % 12 + 12) % 12;
    if (d == 6)
        return true;
    if (body == QLatin1String("Ma"))
        return d == 3 || d == 7;
    if (body == QLatin1String("Ju") || body == QLatin1String("Ra") || body == QLatin1String("Ke"))
        return d == 4 || d == 8;
    if (body == QLatin1String("Sa"))
        return d == 2 || d == 9;
    return false;
}

QString ChartHoverText::grahaDrushti(const QList<NatalChartHouse>& houses, int house) {
    QStringList found;
    for (const NatalChartHouse& h : houses) {
        if (!h.bodies)
            continue;
        // The test uses the bare code, but the label is collected with its parentheses so the
        // hover line still shows them.
        for (const QString& label : *h.bodies)
            if (isAspecting(stripParentheses(label), h.houseNumber.value_or(0), house))
                found.append(label);
    }
    return joinUnique(found);
}

QString ChartHoverText::rashiDrushti(const QList<NatalChartHouse>& houses, int sign) {
    QStringList found;
    for (const NatalChartHouse& h : houses) {
        const int s = h.signNumber;
        // The signs form a ring, so 12 and 1 are neighbours although their numbers differ by 11.
        const bool adjacent = std::abs(s - sign) == 1 || (s == 1 && sign == 12) || (s == 12 && sign == 1);
        const int ms = modality(s);
        const int mt = modality(sign);
        // Signs of class 0 and class 1 aspect each other unless adjacent; signs of class 2 aspect
        // the other signs of their class. Sign 1 is thus aspected from 5, 8 and 11, with 2 left
        // out as its neighbour, and sign 3 from 6, 9 and 12.
        const bool aspects =
            ((ms == 0 && mt == 1) || (ms == 1 && mt == 0)) ? !adjacent : (ms == 2 && mt == 2 && s != sign);
        if (aspects && h.bodies)
            found.append(*h.bodies);
    }
    return joinUnique(found);
}

QString ChartHoverText::text(const QList<NatalChartHouse>& houses, std::optional<int> sign,
                             std::optional<int> house) {
    if (!sign)
        return QString();
    const int s = *sign;
    // A sign can be hovered without a known house; the line then shows a question mark.
    const QString houseText = house ? QString::number(*house) : QStringLiteral("?");
    return tr("NvString.Table.Sign") + QStringLiteral(": ") + signName(s) + QStringLiteral(" (") +
           tr("NvString.Main.Grid.Lord") + QStringLiteral(": ") + localizeBody(lordName(s)) +
           QStringLiteral(") | ") + tr("NvString.Main.Grid.House") + QStringLiteral(": ") + houseText +
           QStringLiteral(" | ") + tr("NvString.Main.Context.GrahaDrushti") + QStringLiteral(": ") +
           localizeWords(grahaDrushti(houses, house.value_or(0))) + QStringLiteral(" | ") +
           tr("NvString.Main.Context.RashiDrushti") + QStringLiteral(": ") +
           localizeWords(rashiDrushti(houses, s));
}

} // namespace nv::ui
