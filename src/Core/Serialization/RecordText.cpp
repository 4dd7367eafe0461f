/*
 * Renders a record by walking its member table: each member is encoded to JSON, then valueText
 * turns that JSON into display text. Fields are reached by byte offset and other members through
 * their accessor, so the object must be of the type the table describes.
 */
#include "Core/Serialization/RecordText.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace nv {

namespace {

QString valueText(const std::string& json) {
    if (json == "null")
        return {};
    if (json == "true")
        return QStringLiteral("True");
    if (json == "false")
        return QStringLiteral("False");
    if (!json.empty() && json.front() == '"') {
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray("[") + QByteArray::fromStdString(json) + "]");
        return doc.array().at(0).toString();
    }
    return QString::fromStdString(json);
}

} // namespace

QString RecordText::format(const json::detail::RecordTable& table, const void* object,
                           QLatin1StringView typeName) {
    const json::Options& options = CalcWire::options();
    QString out = typeName + QLatin1String(" { ");
    bool first = true;
    for (const json::detail::MemberEntry& e : table.members) {
        // A new writer per member keeps text() down to this one value.
        JsonWriter writer(false);
        if (e.kind == json::detail::MemberEntry::Kind::Field)
            e.codec->write(static_cast<const char*>(object) + e.offset, writer, options);
        else
            e.writeAccessor(object, writer, options);
        if (!first)
            out += QLatin1String(", ");
        first = false;
        out += e.declaredName + QLatin1String(" = ") + valueText(writer.text());
    }
    return out + QLatin1String(" }");
}

} // namespace nv
