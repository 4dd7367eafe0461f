#pragma once

#include <QFrame>

namespace nv::ui {

class SoundYoniWorkspaceViewModel;

/// The input line of the Sound yoni module with its Calculate and Clear buttons.
class SoundYoniToolbar : public QFrame {
    Q_OBJECT
public:
    explicit SoundYoniToolbar(SoundYoniWorkspaceViewModel* viewModel, QWidget* parent = nullptr);
};

} // namespace nv::ui
