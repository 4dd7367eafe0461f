#pragma once

#include <QMainWindow>

namespace nv::ui {

/// The program's main window.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace nv::ui
