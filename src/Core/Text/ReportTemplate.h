#pragma once

#include "Core/Text/ChainedScope.h"

#include <QString>
#include <QStringView>

namespace nv {

/// The logic-free template engine of the HTML report: "{{name}}" inserts a value HTML-escaped,
/// "{{{name}}}" inserts it raw, "{{#each list}}…{{/each}}" repeats its body for every dictionary of a
/// list, the row seen over the scope around it. Names may be dotted ("L.Planet").
class ReportTemplate {
public:
    /// Throws FormatError on a malformed template; no partial output is returned.
    [[nodiscard]] static QString render(QStringView templateText, const TemplateDict& model);

private:
    struct BlockEnd {
        qsizetype bodyLength;
        qsizetype afterClosingTag;
    };
    static void render(QStringView text, const TemplateScope& scope, QString& output);
    static BlockEnd splitBlock(QStringView text);
    static const TemplateValue* lookup(const TemplateScope& scope, QStringView path);
    static void appendEscaped(QString& output, QStringView text);
};

} // namespace nv
