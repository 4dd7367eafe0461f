#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QList>
#include <QPointer>

class QAbstractScrollArea;
class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace nv::ui {

class DasaInstanceViewModel;
class DasaRowButton;

/// The dasa widget of the dashboards: the periods of one dasa model as rows of name, start and end,
/// drilled by a click, with the drill path and Back in the head band. Wider than the dasa threshold it
/// shows an End column where the rows hold it whole; otherwise a closing row carries the last end date.
class HoroscopeDasaWidget : public WidgetFrame {
    Q_OBJECT
public:
    explicit HoroscopeDasaWidget(QWidget* parent = nullptr);

    void setViewModel(DasaInstanceViewModel* model);
    [[nodiscard]] DasaInstanceViewModel* viewModel() const { return m_model; }

    /// The width the End column and the closing row switch at, read when the widget was built.
    [[nodiscard]] int threshold() const { return m_threshold; }
    [[nodiscard]] bool showsEndColumn() const;
    /// The row buttons, the closing row last (shown or not).
    [[nodiscard]] QList<QPushButton*> rowButtons() const;
    [[nodiscard]] QLabel* endHeader() const { return m_endHeader; }
    [[nodiscard]] QToolButton* settingsButton() const { return m_settings; }
    [[nodiscard]] QPushButton* backButton() const { return m_back; }
    /// The menu of a row, built for that row.
    [[nodiscard]] QMenu* rowMenu(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void rebuildRows();
    /// Sizes the name column to its texts in their present font; `newRows` have no width set yet.
    void fitNameColumn(bool newRows);
    void applyWidth();
    void addModeEntries(QMenu* menu, QList<QAction*>& modeEntries);

    QPointer<DasaInstanceViewModel> m_model;
    int m_threshold = 0;
    int m_nameWidth = 0;
    bool m_buildingRows = false;
    HeadBand m_head;
    QPushButton* m_back = nullptr;
    QToolButton* m_settings = nullptr;
    QWidget* m_header = nullptr;
    QGridLayout* m_headerGrid = nullptr;
    QLabel* m_nameHeader = nullptr;
    QLabel* m_endHeader = nullptr;
    QAbstractScrollArea* m_rowsArea = nullptr;
    QWidget* m_rowsHost = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<DasaRowButton*> m_rowButtons;
    QList<QAction*> m_modeEntries;
    QList<QAction*> m_backEntries;
};

} // namespace nv::ui
