/*
 * Fills a template by walking its text from left to right, cutting tags off the front of a view
 * and appending to one shared output string. A block's body is delimited by splitBlock and
 * rendered recursively for each dictionary row, with that row chained over the current scope;
 * plain names go through lookup and, unless raw, appendEscaped. A malformed tag that is reached
 * ends in fail, whose exception leaves the public render before its string is returned.
 */
#include "Core/Text/ReportTemplate.h"

#include "Core/Text/NumberFormat.h"

namespace nv {

namespace {

constexpr QStringView openMark = u"{{";
constexpr QStringView rawOpenMark = u"{{{";
constexpr QStringView closeMark = u"}}";
constexpr QStringView rawCloseMark = u"}}}";
constexpr QStringView eachPrefix = u"#each ";

[[noreturn]] void fail(const QString& message) {
    throw FormatError(message.toStdString());
}

} // namespace

QString ReportTemplate::render(QStringView templateText, const TemplateDict& model) {
    QString output;
    output.reserve(templateText.size() * 2);
    render(templateText, DictionaryScope(model), output);
    return output;
}

void ReportTemplate::render(QStringView text, const TemplateScope& scope, QString& output) {
    while (!text.isEmpty()) {
        const qsizetype open = text.indexOf(openMark);
        if (open < 0) {
            output.append(text);
            return;
        }
        output.append(text.first(open));
        text = text.sliced(open);

        // The raw mark begins with the ordinary one, so it must be tested first: otherwise
        // "{{{x}}}" would give the name "{x" and leave a brace in the output.
        const bool raw = text.startsWith(rawOpenMark);
        const QStringView close = raw ? rawCloseMark : closeMark;
        const qsizetype openLength = raw ? rawOpenMark.size() : openMark.size();
        const qsizetype closeAt = text.indexOf(close);
        if (closeAt < 0)
            fail(QStringLiteral("Unclosed {{ in report template."));
        const QStringView name = text.sliced(openLength, closeAt - openLength).trimmed();
        text = text.sliced(closeAt + close.size());

        if (name.startsWith(eachPrefix)) {
            // The block is split even when its list is missing, because the text after the closing
            // tag must still be rendered. Rows that are not dictionaries add nothing.
            const BlockEnd end = splitBlock(text);
            const QStringView body = text.first(end.bodyLength);
            const TemplateValue* value = lookup(scope, name.sliced(eachPrefix.size()).trimmed());
            if (const TemplateList* rows = value ? value->list() : nullptr) {
                for (const TemplateValue& row : *rows)
                    if (const TemplateDict* item = row.dictionary())
                        render(body, ChainedScope(*item, scope), output);
            }
            text = text.sliced(end.afterClosingTag);
        } else if (name.startsWith(u'/')) {
            // Closing tags of opened blocks were consumed with splitBlock's result, so this one
            // has no opener.
            fail(QStringLiteral("Unexpected {{") + name.toString() +
                 QStringLiteral("}} in report template."));
        } else {
            const TemplateValue* value = lookup(scope, name);
            const QString valueText = value ? value->text() : QString();
            if (raw)
                output.append(valueText);
            else
                appendEscaped(output, valueText);
        }
    }
}

// Expects text that starts just after the opening tag; the depth counts nested blocks. In
// "a{{#each x}}b{{/each}}c{{/each}}d" the first closing tag takes the depth from 1 to 0 and the
// second ends the search, giving bodyLength 23 and afterClosingTag 32.
ReportTemplate::BlockEnd ReportTemplate::splitBlock(QStringView text) {
    int depth = 0;
    qsizetype position = 0;
    for (;;) {
        const qsizetype open = text.indexOf(openMark, position);
        if (open < 0)
            fail(QStringLiteral("{{#each}} without {{/each}} in report template."));
        if (text.size() - open >= 3) {
            const QChar third = text[open + 2];
            if (third == u'#') {
                ++depth;
            } else if (third == u'/') {
                if (depth == 0) {
                    // A closing tag without its braces leaves nothing sound to render.
                    const qsizetype close = text.indexOf(closeMark, open);
                    if (close < 0)
                        fail(QStringLiteral("Unclosed {{ in report template."));
                    return {open, close + closeMark.size()};
                }
                --depth;
            }
        }
        position = open + 2;
    }
}

// Only the first part is sought in the scope; later parts descend through dictionaries. If the "L"
// found has no "Planet", "L.Planet" is null, with no second try in an outer scope.
const TemplateValue* ReportTemplate::lookup(const TemplateScope& scope, QStringView path) {
    const TemplateValue* current = nullptr;
    bool first = true;
    for (const QStringView part : path.split(u'.')) {
        const QString key = part.toString();
        if (first) {
            current = scope.find(key);
            first = false;
        } else {
            const TemplateDict* dictionary = current->dictionary();
            current = dictionary ? dictionary->find(key) : nullptr;
        }
        if (!current)
            return nullptr;
    }
    return current;
}

// Works in a single pass, so the "&" of an inserted entity is not escaped again.
void ReportTemplate::appendEscaped(QString& output, QStringView text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            output.append(u"&amp;");
            break;
        case u'<':
            output.append(u"&lt;");
            break;
        case u'>':
            output.append(u"&gt;");
            break;
        case u'"':
            output.append(u"&quot;");
            break;
        case u'\'':
            output.append(u"&#x27;");
            break;
        case u'`':
            output.append(u"&#x60;");
            break;
        case u'=':
            output.append(u"&#x3D;");
            break;
        default:
            output.append(c);
        }
    }
}

} // namespace nv
