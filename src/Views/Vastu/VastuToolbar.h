#pragma once

#include <QFrame>

class QComboBox;
class QLineEdit;

namespace nv::ui {

class VastuWorkspaceViewModel;

/// The input strip of the Vastu module: vadu riyana, floor area and unit, the owner's nakshatra, and the
/// buttons that take the nakshatra from the current chart and ask again.
class VastuToolbar : public QFrame {
    Q_OBJECT
public:
    explicit VastuToolbar(VastuWorkspaceViewModel* viewModel, QWidget* parent = nullptr);

private:
    QLineEdit* numberBox(const char* property, int width);
    void refillNakshatras();

    VastuWorkspaceViewModel* m_vm;
    QComboBox* m_nakshatras = nullptr;
};

} // namespace nv::ui
