// A bare Qt Widgets window for the start-up benchmark: how long Qt and this machine take to show any
// window at all. Started beside the program in the same run, it turns the program's time into a ratio
// that holds on a loaded machine. With NV_STARTUP_MARKER=1 it prints "NV_STARTUP_SHOWN bare-window"
// once its window has painted, as the program does.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {

class FirstPaint final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                std::printf("NV_STARTUP_SHOWN bare-window\n");
                std::fflush(stdout);
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setCentralWidget(new QLabel(QStringLiteral("A bare window"), &window));
    window.resize(1180, 760);
    FirstPaint watch;
    if (qEnvironmentVariable("NV_STARTUP_MARKER") == QLatin1String("1"))
        window.installEventFilter(&watch);
    window.show();
    return application.exec();
}
