#pragma once

#include <QBrush>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace nv::ui {

/// The pieces the transit graph and the magic wheel views share: the 320-wide side column, its headers,
/// the swatched body check boxes and the panel the drawing sits in.
class GraphPanelParts {
public:
    static constexpr int sideWidth = 320;

    /// A scroll area without horizontal scrolling, `sideWidth` wide or as wide as its texts need, whose
    /// column (spacing 10, room for the scroll bar on the right) is returned in `column`.
    static QScrollArea* sideColumn(QVBoxLayout*& column);
    /// A header of the style class "tableHeader" on a localization key.
    static QLabel* header(const QString& key);
    /// A check box with a colour swatch before its name, at least 96 wide.
    static QCheckBox* bodyBox(const QString& name, const QBrush& brush);
    /// A rounded swatch of `size` pixels.
    static QFrame* swatch(const QBrush& brush, int size);
    /// The themed, rounded panel that holds a drawing (padding 8).
    static QFrame* drawingPanel(QWidget* content);
};

} // namespace nv::ui
