#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace nv::ui {

class VastuWorkspaceViewModel;

/// The Vastu reading: the yoni varga with its guidance, the area in square vadu riyan, the count of
/// auspicious factors, and the eleven factors under a header that stays while the rows scroll.
class VastuWorkspaceView : public QWidget {
    Q_OBJECT
public:
    explicit VastuWorkspaceView(VastuWorkspaceViewModel* viewModel, QWidget* parent = nullptr);

private:
    void showResult();

    VastuWorkspaceViewModel* m_vm;
    QLabel* m_yoniName = nullptr;
    QLabel* m_guidance = nullptr;
    QLabel* m_area = nullptr;
    QLabel* m_ceiling = nullptr;
    QLabel* m_count = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
};

} // namespace nv::ui
