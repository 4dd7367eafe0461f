/*
 * Builds and reads the values that fill a report template. Dictionaries and lists sit behind
 * shared pointers to const data, so copies of a value share their contents, and the accessors
 * answer null for a value of another kind.
 */
#include "Core/Text/TemplateValue.h"

#include <QLocale>

namespace nv {

TemplateValue::TemplateValue(QString text)
    : m_value(std::move(text)) {}
TemplateValue::TemplateValue(const char* text)
    : m_value(QString::fromUtf8(text)) {}
TemplateValue::TemplateValue(double number)
    : m_value(number) {}
TemplateValue::TemplateValue(TemplateDict dictionary)
    : m_value(std::make_shared<const TemplateDict>(std::move(dictionary))) {}
TemplateValue::TemplateValue(TemplateList list)
    : m_value(std::make_shared<const TemplateList>(std::move(list))) {}

TemplateValue TemplateValue::fromOptional(const std::optional<QString>& text) {
    return text ? TemplateValue(*text) : TemplateValue();
}

const TemplateDict* TemplateValue::dictionary() const {
    const auto* d = std::get_if<std::shared_ptr<const TemplateDict>>(&m_value);
    return d ? d->get() : nullptr;
}

const TemplateList* TemplateValue::list() const {
    const auto* l = std::get_if<std::shared_ptr<const TemplateList>>(&m_value);
    return l ? l->get() : nullptr;
}

QString TemplateValue::text() const {
    if (const auto* t = std::get_if<QString>(&m_value))
        return *t;
    // The fewest digits that read back as the same double, with a decimal point whatever the
    // locale.
    if (const auto* n = std::get_if<double>(&m_value))
        return QString::number(*n, 'g', QLocale::FloatingPointShortest);
    return {};
}

bool TemplateValue::operator==(const TemplateValue& other) const {
    if (m_value.index() != other.m_value.index())
        return false;
    // Comparing the variants directly would compare pointer addresses, so the contents are
    // compared; the index check above means both sides hold the same kind.
    if (const auto* d = dictionary())
        return *d == *other.dictionary();
    if (const auto* l = list())
        return *l == *other.list();
    return m_value == other.m_value;
}

} // namespace nv
