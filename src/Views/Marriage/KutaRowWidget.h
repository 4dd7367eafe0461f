#pragma once

#include "Controls/Marriage/KutaMarkerControl.h"
#include "ViewModels/Marriage/KutaRowView.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <memory>
#include <optional>

namespace nv::ui {

/// One row of a kuta family card: method mark, family name (head row only), tradition, reference and
/// counted-from chips, both partners' values, the reason, and the verdict pill with its points. A porondam
/// answer shows dozens of rows, so each is one widget that lays out and draws its pieces itself, in the
/// looks of the style classes they stand for, rather than a dozen styled labels and frames.
class KutaRowWidget : public QWidget {
    Q_OBJECT
public:
    enum class Part {
        Marker,
        Name,
        TraditionChip,
        ReferenceChip,
        CountedFromChip,
        FieldLabel,
        FieldValue,
        Reason,
        Pill,
        Points
    };
    /// The mark a chip draws before its text.
    enum class ChipMark { None, Flag, Moon, Ascendant };
    /// One drawn piece: its part, its text (the chip's text for a chip) and where it stands in the row.
    struct Piece {
        Part part = Part::Name;
        QString text;
        QRect rect;
        ChipMark mark = ChipMark::None;
    };

    explicit KutaRowWidget(const KutaRowView& row, QWidget* parent = nullptr);
    ~KutaRowWidget() override;

    [[nodiscard]] const KutaRowView& row() const { return m_row; }
    /// The marker shown (default or variant); none for a family of one row.
    [[nodiscard]] std::optional<KutaMarkerControl::Kind> markerKind() const;
    /// The verdict pill's style classes: "resultPill" and its level's class.
    [[nodiscard]] QStringList pillClasses() const;
    /// The pieces as laid out at the row's width (or its preferred width before it has one).
    [[nodiscard]] QList<Piece> pieces() const;
    [[nodiscard]] QList<Piece> pieces(Part part) const;
    /// The tool tip at a point of the row: the marker's legend over the marker, else none.
    [[nodiscard]] QString toolTipAt(const QPoint& point) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Measure;
    struct Layout {
        int width = -1;
        int height = 0;
        QList<Piece> pieces;
    };
    const Measure& measure() const;
    const Layout& layoutAt(int width) const;
    void relayout();
    [[nodiscard]] QString accessibleText() const;

    KutaRowView m_row;
    // The pieces' sizes do not depend on the width: they are measured once, and only placed again when
    // a layout asks for another width. The preferred width's layout and the last other one are kept.
    mutable std::unique_ptr<Measure> m_measure;
    mutable Layout m_preferred;
    mutable Layout m_layout;
};

} // namespace nv::ui
