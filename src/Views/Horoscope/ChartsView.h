#pragma once

#include "Views/Horoscope/TabViewBase.h"

#include <QList>

class QFrame;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QWidget;

namespace nv::ui {

class ChartsViewModel;
class NatalChartControl;
class SarvatobhadraGridControl;
class SudarshanaChakraControl;

/// The Charts tab: one of three panels, as the view model's mode says — the gallery of twelve
/// divisional charts in four columns, the Sudarshana chakra, or the Sarvatobhadra grid.
class ChartsView : public TabViewBase {
    Q_OBJECT
public:
    explicit ChartsView(QWidget* parent = nullptr);

    void setViewModel(ChartsViewModel* viewModel);
    [[nodiscard]] ChartsViewModel* viewModel() const;

    /// Gallery, Sudarshana and Sarvatobhadra panels, in mode order.
    [[nodiscard]] QList<QWidget*> panels() const;
    [[nodiscard]] QScrollArea* gallery() const { return m_gallery; }
    /// The gallery's charts, in slot order.
    [[nodiscard]] const QList<NatalChartControl*>& galleryCharts() const { return m_charts; }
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

    QStackedWidget* m_panels = nullptr;
    QScrollArea* m_gallery = nullptr;
    QList<QLabel*> m_titles;
    QList<NatalChartControl*> m_charts;
    SudarshanaChakraControl* m_chakra = nullptr;
    SarvatobhadraGridControl* m_grid = nullptr;
};

} // namespace nv::ui
