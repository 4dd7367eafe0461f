#pragma once

#include <QFrame>
#include <QPointer>

class QLabel;
class QVBoxLayout;

namespace nv::ui {

class ElidedLabel;
class TathKalaViewModel;

/// The information rail of the Tath Kala tab: a round badge with the initial, the name, date and place of
/// the chart, its clock time under the "Chart" bar, and the server's information sections as label and
/// value pairs. It shows what the view model prepared after the last calculation and nothing else.
class TathKalaInfoRailView : public QFrame {
    Q_OBJECT
public:
    explicit TathKalaInfoRailView(TathKalaViewModel* viewModel, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* badge() const { return m_badge; }
    [[nodiscard]] ElidedLabel* nameText() const { return m_name; }
    [[nodiscard]] ElidedLabel* dateText() const { return m_date; }
    [[nodiscard]] ElidedLabel* placeText() const { return m_place; }
    [[nodiscard]] QLabel* timeText() const { return m_time; }
    /// The holder of one block per section (a head and its rows).
    [[nodiscard]] QWidget* sectionList() const { return m_sections; }

private:
    void rebuildSections();

    QPointer<TathKalaViewModel> m_viewModel;
    QLabel* m_badge = nullptr;
    ElidedLabel* m_name = nullptr;
    ElidedLabel* m_date = nullptr;
    ElidedLabel* m_place = nullptr;
    QLabel* m_time = nullptr;
    QWidget* m_sections = nullptr;
    QVBoxLayout* m_sectionRows = nullptr;
};

} // namespace nv::ui
