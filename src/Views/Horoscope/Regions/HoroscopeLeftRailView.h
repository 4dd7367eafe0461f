#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QPointer>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace nv::ui {

class ElidedLabel;
class MainHoroscopeViewModel;

/// The information rail of the main dashboard: whose chart is shown (badge, name, date, place) in a
/// band that stays, and below it, scrolling, the chart band with the birth time and the chart's
/// information sections as labels and values. It formats nothing and never writes to its model.
class HoroscopeLeftRailView : public WidgetFrame {
    Q_OBJECT
public:
    explicit HoroscopeLeftRailView(QWidget* parent = nullptr);

    /// The main view model; none keeps what is shown.
    void setViewModel(MainHoroscopeViewModel* viewModel);
    [[nodiscard]] MainHoroscopeViewModel* viewModel() const;

    [[nodiscard]] QLabel* badge() const { return m_badge; }
    [[nodiscard]] ElidedLabel* nameLabel() const { return m_name; }
    [[nodiscard]] QLabel* dateLabel() const { return m_date; }
    [[nodiscard]] QLabel* placeLabel() const { return m_place; }
    [[nodiscard]] QWidget* identityBand() const { return m_identity; }
    [[nodiscard]] QWidget* chartBand() const { return m_chartBand; }
    [[nodiscard]] QLabel* timeLabel() const { return m_time; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    /// One widget per section, in order: its head band, then its items.
    [[nodiscard]] QList<QWidget*> sectionWidgets() const;

private:
    void showBirth();
    void showSections();

    QPointer<MainHoroscopeViewModel> m_viewModel;
    QObject* m_binding = nullptr;
    QWidget* m_identity = nullptr;
    QLabel* m_badge = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_place = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_chartBand = nullptr;
    QLabel* m_time = nullptr;
    QWidget* m_sections = nullptr;
    QVBoxLayout* m_sectionList = nullptr;
};

} // namespace nv::ui
