#pragma once

// A style that counts the item-view cells it is asked to measure, to tell whether a change measures again.

#include <QProxyStyle>
#include <QString>

namespace nv::test {

class CellMeasureCount : public QProxyStyle {
public:
    CellMeasureCount() = default;
    /// Over the style of that key rather than the application's.
    explicit CellMeasureCount(const QString& base)
        : QProxyStyle(base) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_ItemViewItem)
            ++measured;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    mutable int measured = 0;
};

} // namespace nv::test
