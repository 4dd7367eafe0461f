#include "Services/Fonts/AppFonts.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nerivale"));
    nv::AppFonts::registerBundled();
    QApplication::setFont(QFont(nv::AppFonts::uiFamily));

    nv::ui::MainWindow window;
    window.show();
    return QApplication::exec();
}
