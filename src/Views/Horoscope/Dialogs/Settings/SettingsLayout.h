#pragma once

#include <QString>

#include <initializer_list>

class QComboBox;
class QGridLayout;
class QLabel;
class QMargins;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace nv::ui {

/// The parts every tab of the settings window is built from: a scrolling column of section boxes, each
/// with its header and grids of labelled rows.
class SettingsLayout {
public:
    /// Makes `scroll` a page and returns its stack (spacing 12, margin 16). Its field grids keep every
    /// field whole: a field stands beside its label where the page has the room, under it where not,
    /// and one wider than the page even then widens it, and the page scrolls sideways.
    [[nodiscard]] static QVBoxLayout* page(QScrollArea* scroll);
    /// How many pixels wider the viewport of the page in `pageOrParent` must grow for every field of its
    /// grids to stand beside its label and for the page to need no sideways scrolling; 0 or less where
    /// nothing does.
    [[nodiscard]] static int besideShortfall(const QWidget* pageOrParent);
    /// The width `field` needs to show its text (every row of a list, all of a text box) whole.
    [[nodiscard]] static int wholeWidth(const QWidget* field);
    /// A box of the style class "Section" added to `column`, headed by the text of `headerKey`. Returns
    /// the box's own stack (spacing 12).
    [[nodiscard]] static QVBoxLayout* section(QVBoxLayout* column, const QString& headerKey);
    /// A two-column grid (label column `labelWidth` wide, controls taking the rest) added to `section`.
    [[nodiscard]] static QGridLayout* fieldGrid(QVBoxLayout* section, int labelWidth);
    /// The label of `key` in column 0 of `row`, centred vertically; long texts wrap.
    static QLabel* label(QGridLayout* grid, int row, const QString& key);
    /// A list in column 1 of `row`, stretched across it; its drop-down is as wide as its longest row.
    static QComboBox* comboBox(QGridLayout* grid, int row, const char* objectName = nullptr);
    /// Lets the drop-down of `box` show its longest row in full.
    static void fitPopupToRows(QComboBox* box);
    /// A section's reset button: captioned by `key`, at the left of `column` with 8 pixels below it.
    static QPushButton* resetButton(QVBoxLayout* column, const char* objectName, const QString& key);
    /// The grid of a list's row or heading: one column per width, 0 for the one that takes the rest.
    static QGridLayout* listColumns(QWidget* owner, std::initializer_list<int> widths, int spacing);
    /// A list's heading row added to `section`: semi-bold heads of `keys` over columns of `widths`.
    static QWidget* listHeading(QVBoxLayout* section, const char* objectName,
                                std::initializer_list<int> widths, std::initializer_list<const char*> keys);
};

} // namespace nv::ui
