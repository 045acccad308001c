// The reference for the start-up benchmark: the least a Qt Widgets program
// can do to put one window on the screen. It shows one fixed-size window,
// caption "bench-bare", that paints itself a solid colour, and runs until it
// is killed. bench_startup starts it exactly as it starts tavrelo and waits
// for that colour to appear on the X server.

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bench-bare"));
    window.setFixedSize(320, 240); // logical px
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x33, 0x66, 0x99)); // bench_startup looks for this colour
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.show();
    return QApplication::exec();
}
