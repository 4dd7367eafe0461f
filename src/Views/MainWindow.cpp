#include "Views/MainWindow.h"

#include <QLabel>

namespace nv::ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Nerivale"));
    auto* label = new QLabel(QStringLiteral("Nerivale"), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(1180, 760);
}

} // namespace nv::ui
