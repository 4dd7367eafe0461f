#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QList>
#include <QPointer>

class QFrame;
class QPushButton;

namespace nv::ui {

class FlowLayout;
class KpSectionDashboardViewModel;

/// The moment and place of a KP section: the ruling planets in short form as a strip of equal cells, the
/// buttons that change the section's time and place (horary and gochara only), and the labelled facts
/// flowing onto as many lines as the width needs.
class KpInfoWidget : public WidgetFrame {
    Q_OBJECT
public:
    explicit KpInfoWidget(QWidget* parent = nullptr);

    void setViewModel(KpSectionDashboardViewModel* viewModel);
    [[nodiscard]] KpSectionDashboardViewModel* viewModel() const { return m_viewModel; }

    [[nodiscard]] QWidget* rulingStrip() const { return m_strip; }
    [[nodiscard]] QList<QFrame*> rulingCells() const;
    [[nodiscard]] QWidget* editButtons() const { return m_buttons; }
    [[nodiscard]] QPushButton* editTimeButton() const { return m_editTime; }
    [[nodiscard]] QPushButton* editLocationButton() const { return m_editLocation; }
    [[nodiscard]] QWidget* facts() const { return m_facts; }

private:
    void showStrip();
    void showFacts();
    void showButtons();
    void editTimeClick();
    void editLocationClick();

    QWidget* m_strip = nullptr;
    QWidget* m_buttons = nullptr;
    QPushButton* m_editTime = nullptr;
    QPushButton* m_editLocation = nullptr;
    QWidget* m_facts = nullptr;
    FlowLayout* m_factsLayout = nullptr;
    QPointer<KpSectionDashboardViewModel> m_viewModel;
    QObject* m_binding = nullptr;
};

} // namespace nv::ui
