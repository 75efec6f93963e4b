// quillon-min-qt: the floor for the desktop program's start-up: a Qt Widgets program that shows
// one QMainWindow, lets it paint once and exits.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

#include <time.h>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 700);
    window.show();
    // Queued behind the show's events: the window has been laid out and painted.
    QTimer::singleShot(0, &app, [&] {
        window.repaint();
        timespec ready{};
        clock_gettime(CLOCK_MONOTONIC, &ready);
        std::printf("ready_ns %lld\n", ready.tv_sec * 1000000000LL + ready.tv_nsec);
        QApplication::quit();
    });
    return app.exec();
}
