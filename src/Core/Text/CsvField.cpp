/*
 * Turns one text into a CSV field, neutralising it first and then escaping quotes and adding the
 * outer pair.
 */
#include "Core/Text/CsvField.h"

#include <QRegularExpression>

namespace nv {

QString CsvField::neutralised(const QString& text) {
    static const QString triggers = QStringLiteral("=+-@\t\r");
    static const QRegularExpression plainNumber(QStringLiteral(R"(^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?$)"));
    // The sign in "-3.5" is a trigger, but the number pattern lets it through; "-A1" gets the
    // apostrophe.
    if (text.isEmpty() || !triggers.contains(text.front()) || plainNumber.match(text).hasMatch())
        return text;
    return QLatin1Char('\'') + text;
}

QString CsvField::quoted(const QString& text) {
    QString field = neutralised(text);
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

} // namespace nv
