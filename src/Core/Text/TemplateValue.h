#pragma once

#include "Core/Collections/OrderedMap.h"

#include <QList>
#include <QString>

#include <memory>
#include <variant>

namespace nv {

class TemplateValue;
/// A dictionary of the template model, in its own order (a row's keys come first in a chained scope).
using TemplateDict = OrderedMap<QString, TemplateValue>;
using TemplateList = QList<TemplateValue>;

/// One value of a report template's model: none, a text, a number, a dictionary or a list.
class TemplateValue {
public:
    TemplateValue() = default;
    TemplateValue(QString text);
    TemplateValue(const char* text);
    TemplateValue(double number);
    TemplateValue(TemplateDict dictionary);
    TemplateValue(TemplateList list);
    /// A text that may be missing: a missing text is no value.
    static TemplateValue fromOptional(const std::optional<QString>& text);

    [[nodiscard]] bool isNone() const { return std::holds_alternative<std::monostate>(m_value); }
    [[nodiscard]] const TemplateDict* dictionary() const;
    [[nodiscard]] const TemplateList* list() const;
    /// What a tag inserts: the text, the number's shortest form, empty for anything else.
    [[nodiscard]] QString text() const;

    bool operator==(const TemplateValue& other) const;

private:
    std::variant<std::monostate, QString, double, std::shared_ptr<const TemplateDict>,
                 std::shared_ptr<const TemplateList>>
        m_value;
};

} // namespace nv
