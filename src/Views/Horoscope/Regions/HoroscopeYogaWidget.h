#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QPointer>

class QLabel;
class QListView;
class QStringListModel;

namespace nv::ui {

class YogaInstanceViewModel;

/// The yoga widget of the main dashboard: the yogas of the chart by name, one of them selected, and the
/// selected one's detail in a band below the list, whole on as many lines as it takes (the list gives up
/// the height). It has no widget menu.
class HoroscopeYogaWidget : public WidgetFrame {
    Q_OBJECT
public:
    explicit HoroscopeYogaWidget(QWidget* parent = nullptr);

    void setViewModel(YogaInstanceViewModel* viewModel);
    [[nodiscard]] YogaInstanceViewModel* viewModel() const;

    [[nodiscard]] QListView* list() const { return m_list; }
    [[nodiscard]] QLabel* detail() const { return m_detail; }

private:
    void showRows();
    void showSelection();
    void takeSelection();

    QStringListModel* m_names = nullptr;
    QListView* m_list = nullptr;
    QLabel* m_detail = nullptr;
    QPointer<YogaInstanceViewModel> m_viewModel;
    /// Owns the current model's watches; replaced with the model.
    QObject* m_binding = nullptr;
    /// Set while the list is being filled or selected from the model, so that is not written back.
    bool m_showing = false;
};

} // namespace nv::ui
