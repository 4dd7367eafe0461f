#pragma once

#include <QFrame>

class QWidget;

namespace nv::ui {

class FlowLayout;
class SoundYoniWorkspaceViewModel;

/// The Sound yoni reading: one card per analysed word or bracketed phrase, flowing left to right.
class SoundYoniWorkspaceView : public QFrame {
    Q_OBJECT
public:
    static constexpr int cardMinimumWidth = 240;
    static constexpr int cardMaximumWidth = 380;

    explicit SoundYoniWorkspaceView(SoundYoniWorkspaceViewModel* viewModel, QWidget* parent = nullptr);

private:
    void showResults();

    SoundYoniWorkspaceViewModel* m_vm;
    QWidget* m_cards = nullptr;
    FlowLayout* m_flow = nullptr;
};

} // namespace nv::ui
