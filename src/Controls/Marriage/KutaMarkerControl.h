#pragma once

#include <QWidget>

namespace nv::ui {

/// The method mark of a kuta row, 22 by 22: the default method's accent ring with its dot, or a
/// variant's dashed muted ring.
class KutaMarkerControl : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Default, Variant };
    explicit KutaMarkerControl(Kind kind, QWidget* parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    /// The pen of the variant ring: 2 wide, dash 1.6 and gap 1.2 pen widths.
    [[nodiscard]] static QPen variantPen(const QColor& colour);
    static void paint(QPainter& painter, const QRectF& area, Kind kind);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
};

} // namespace nv::ui
