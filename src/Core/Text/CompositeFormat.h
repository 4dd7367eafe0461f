#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

namespace nv {

/// Composite formatting: fills the numbered placeholders of a text ("{0}", "{1:yyyy-MM-dd}",
/// "{0:F2}", "{2,-15}") from a list of values, the one place where the program does so.
///
/// A placeholder is "{index[,alignment][:format]}"; "{{" and "}}" stand for the braces themselves.
/// Numbers (Decimal included) go through NumberFormat, dates and times (DateTime, QDate, QDateTime, QTime)
/// through DateFormat, text is written as it is (a format is ignored), a null value as nothing. The alignment
/// pads with blanks to its width, on the left when positive and on the right when negative; nothing is cut.
class CompositeFormat {
public:
    /// Throws FormatError for a malformed brace, a placeholder without an argument, or a format the
    /// value's kind cannot take.
    static QString format(QStringView text, const QVariantList& arguments, const QLocale& locale);

    /// One value written with one format, as a placeholder would write it.
    static QString formatValue(const QVariant& value, QStringView format, const QLocale& locale);
};

} // namespace nv
