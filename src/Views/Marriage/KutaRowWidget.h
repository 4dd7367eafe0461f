#pragma once

#include "ViewModels/Marriage/KutaRowView.h"

#include <QFrame>

class QLabel;

namespace nv::ui {

class KutaMarkerControl;

/// One row of a kuta family card: method mark, family name (head row only), tradition, reference and
/// counted-from chips, both partners' values, the reason, and the verdict pill with its points.
class KutaRowWidget : public QFrame {
    Q_OBJECT
public:
    explicit KutaRowWidget(const KutaRowView& row, QWidget* parent = nullptr);

    [[nodiscard]] const KutaRowView& row() const { return m_row; }
    /// The marker shown (default or variant); none for a family of one row.
    [[nodiscard]] KutaMarkerControl* marker() const { return m_marker; }
    [[nodiscard]] QFrame* pill() const { return m_pill; }

private:
    KutaRowView m_row;
    KutaMarkerControl* m_marker = nullptr;
    QFrame* m_pill = nullptr;
};

} // namespace nv::ui
