// The floor the start-up benchmark measures tavrelo against: the cheapest
// Japanese Qt Widgets program. It shows one fixed-size top-level window,
// caption "bench-japanese", filled with a solid colour, holding one QLabel
// of Japanese text in the IPA P Gothic face, and runs until it is killed.
// The face is the application's font before the first widget exists, so no
// widget ever resolves another face: one font file, no fallback query.
// bench_startup starts it exactly as it starts tavrelo and waits for the
// colour and the label's white text to appear on the X server.

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The face and size of tavrelo's controls.
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    QWidget window;
    window.setWindowTitle(QStringLiteral("bench-japanese"));
    window.setFixedSize(320, 240); // logical px
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x33, 0x66, 0x99)); // bench_startup looks for this colour
    palette.setColor(QPalette::WindowText, Qt::white);            // and for this ink in the label
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    QLabel label(QStringLiteral("複素数の計算と図示"), &window);
    label.setGeometry(40, 100, 240, 40); // logical px; bench_startup reads this band
    label.setAlignment(Qt::AlignCenter);
    window.show();
    return QApplication::exec();
}
