#pragma once

#include "Views/Horoscope/TabViewBase.h"

#include <QList>

class QFrame;
class QGridLayout;
class QLabel;
class QLayout;
class QScrollArea;
class QStackedWidget;
class QWidget;

namespace nv::ui {

class ChartsViewModel;
class NatalChartControl;
class SarvatobhadraGridControl;
class SudarshanaChakraControl;

/// The Charts tab: one of three panels, as the view model's mode says — the gallery of twelve
/// divisional charts in four columns (fewer where four would draw the charts too small to read), the
/// Sudarshana chakra, or the Sarvatobhadra grid.
class ChartsView : public TabViewBase {
    Q_OBJECT
public:
    explicit ChartsView(QWidget* parent = nullptr);
    ~ChartsView() override;

    void setViewModel(ChartsViewModel* viewModel);
    [[nodiscard]] ChartsViewModel* viewModel() const;

    /// Gallery, Sudarshana and Sarvatobhadra panels, in mode order.
    [[nodiscard]] QList<QWidget*> panels() const;
    [[nodiscard]] QScrollArea* gallery() const { return m_gallery; }
    /// The gallery's charts, in slot order.
    [[nodiscard]] const QList<NatalChartControl*>& galleryCharts() const { return m_charts; }
    /// Charts per row of the gallery now.
    [[nodiscard]] int galleryColumns() const { return m_columns; }
    [[nodiscard]] SudarshanaChakraControl* chakra() const { return m_chakra; }
    [[nodiscard]] SarvatobhadraGridControl* grid() const { return m_grid; }

private:
    [[nodiscard]] bool accepts(const QObject* viewModel) const override;
    void bind() override;
    void showMode();
    void rebuildGallery();
    void showSlot(int index);
    void showBrushes();
    void showChart();
    void showCells();
    void restyle();
    void arrangeGallery();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QStackedWidget* m_panels = nullptr;
    QScrollArea* m_gallery = nullptr;
    QList<QLabel*> m_titles;
    QList<NatalChartControl*> m_charts;
    QList<QLayout*> m_cells;
    QGridLayout* m_cards = nullptr;
    int m_columns = 0;
    SudarshanaChakraControl* m_chakra = nullptr;
    SarvatobhadraGridControl* m_grid = nullptr;
};

} // namespace nv::ui
