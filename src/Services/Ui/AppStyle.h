#pragma once

#include <QProxyStyle>

namespace nv::ui {

/// The program's widget style: Fusion, which draws every standard control from the palette, with the
/// per-script text rule of AppFonts applied to the text of labels, buttons and tabs. Style sheet rules such
/// as a heading's letter spacing thus keep to Latin and leave Sinhala syllables whole. Radio and check box
/// indicators are drawn in the theme's border and accent colours.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace nv::ui
