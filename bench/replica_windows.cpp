// The replica's windows: tavrelo's three windows as they first appear, in
// Qt's stock widgets (see replica_windows.h).
//
// The program's windows keep their layout in their constructors, not in
// tables this replica could read, so the values are copied here, in the
// layout's twips, each group saying which file it comes from: a change
// there must be made here too (tst_window_replica compares the pixels).
// The colours are the program's own (plane/layout_colors.h), not copies.
// The font families are the substitutes the program picks on a system with
// the IPA and Liberation fonts (scripts/setup.sh installs them).

#include "bench/replica_windows.h"

#include "plane/layout_colors.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <array>
#include <cmath>

namespace {

// Twips to logical pixels, rounded as the program rounds them.
int px(int twips) { return (twips + 7) / 15; }
QRect rect(int x, int y, int w, int h) { return {px(x), px(y), px(w), px(h)}; }

// The faces the program's "ＭＳ Ｐゴシック", "ＭＳ ゴシック" and
// "Times New Roman" stand for here.
QFont face(const char* family, qreal points, bool bold = false, bool italic = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
QFont pGothic(qreal points, bool bold = false) { return face("IPAPGothic", points, bold); }

void setColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

template <class Widget>
Widget* at(Widget* widget, int x, int y, int w, int h)
{
    widget->setGeometry(rect(x, y, w, h));
    return widget;
}

// A caption that is as large as its text.
QLabel* autoSized(QLabel* label, int x, int y, const QFont* font = nullptr)
{
    if (font)
        label->setFont(*font);
    label->move(px(x), px(y));
    label->adjustSize();
    return label;
}

// The plane as it starts: white, both axes and a tick at every whole number
// for field size 10 (the scale runs from -11 to 11), crisp 1-px black lines
// (plane/plane.cpp, plane/drawing_surface.cpp).
QImage planeImage()
{
    constexpr int side = 463;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
    const auto x = [](double u) { return std::floor((u + 11) / 22 * side) + 0.5; };
    const auto y = [](double v) { return std::floor((11 - v) / 22 * side) + 0.5; };
    painter.drawLine(QPointF(x(-10.5), y(0)), QPointF(x(10.5), y(0)));
    painter.drawLine(QPointF(x(0), y(10.5)), QPointF(x(0), y(-10.5)));
    for (int k = -10; k <= 10; ++k) {
        painter.drawLine(QPointF(x(k), y(-0.1)), QPointF(x(k), y(0.1)));
        painter.drawLine(QPointF(x(-0.1), y(k)), QPointF(x(0.1), y(k)));
    }
    return image;
}

constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// windows/main_window.cpp: the main window.
void buildMainWindow(QMainWindow& window)
{
    window.setWindowTitle(QStringLiteral("Tavrelo"));
    window.setFont(pGothic(9));
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);

    auto* field = at(new QLabel(client), 60, 60, 7000, 7000);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setLineWidth(2);
    field->setFont(pGothic(9.75, true));
    field->setPixmap(QPixmap::fromImage(planeImage()));

    at(new QPushButton(QStringLiteral("直交形式による入力"), client), 7440, 420, 2055, 375);
    at(new QPushButton(QStringLiteral("極形式による入力"), client), 7440, 960, 2055, 375);

    auto* settings = at(new QGroupBox(QStringLiteral("座標と描画の設定"), client), 7320, 1860, 2295, 2115);
    setColor(settings, QPalette::WindowText, Qt::black);
    setColor(autoSized(new QLabel(QStringLiteral("座標の最大値 ："), settings), 240, 420), QPalette::WindowText,
             Qt::black);
    at(new QLineEdit(QStringLiteral("10"), settings), 1560, 360, 495, 315);
    auto* animate = at(new QCheckBox(QStringLiteral("アニメーション表示"), settings), 240, 960, 1995, 315);
    animate->setChecked(true);
    setColor(animate, QPalette::WindowText, Qt::black);
    setColor(autoSized(new QLabel(QStringLiteral("速度 ："), settings), 240, 1380), QPalette::WindowText, Qt::black);
    auto* speed = at(new QSlider(Qt::Horizontal, settings), 240, 1620, 1905, 270);
    speed->setRange(0, 20);
    speed->setValue(10);
    speed->setPageStep(5);
    speed->setTickInterval(1);
    speed->setTickPosition(QSlider::TicksBelow);

    auto* sync = at(new QGroupBox(QStringLiteral("値の同期"), client), 7320, 4200, 2295, 1635);
    setColor(sync, QPalette::WindowText, Qt::black);
    at(new QLabel(QStringLiteral("直交形式"), sync), 780, 360, 855, 255);
    at(new QPushButton(QStringLiteral("↓"), sync), 480, 720, 600, 300);
    at(new QPushButton(QStringLiteral("↑"), sync), 1200, 720, 600, 300);
    at(new QLabel(QStringLiteral("極形式"), sync), 840, 1200, 735, 255);

    at(new QPushButton(QStringLiteral("終  了"), client), 7980, 6240, 1635, 375);

    QMenuBar* bar = window.menuBar();
    bar->addMenu(QStringLiteral("ファイル"))->addAction(QStringLiteral("終了"));
    QMenu* windows = bar->addMenu(QStringLiteral("ウィンドウ"));
    for (const char* item : {"Tavreloウィンドウ", "直行座標入力ウィンドウ", "極座標入力ウィンドウ"})
        windows->addAction(QString::fromUtf8(item));
    QMenu* conversion = bar->addMenu(QStringLiteral("値の変換"));
    for (const char* item : {"直交形式→極形式", "極形式→直交形式"})
        conversion->addAction(QString::fromUtf8(item));

    // The client area is 9825 × 7170 twips at 1830, 1680; the menu bar lies
    // above it.
    int menu = bar->heightForWidth(px(9825));
    if (menu < 0)
        menu = bar->sizeHint().height();
    const QSize frame(px(9825), px(7170) + menu);
    window.setFixedSize(frame);
    window.setGeometry(QRect(QPoint(px(1830), px(1680) - menu), frame));
}

// windows/input_window.cpp: what both input windows share.
void buildInputWindow(QWidget& window, const QString& caption, const QRect& twips, const QString& icon)
{
    window.setWindowTitle(caption);
    window.setWindowIcon(QIcon(icon));
    window.setFont(pGothic(9));
    window.setGeometry(rect(twips.x(), twips.y(), twips.width(), twips.height()));
    window.setFixedSize(px(twips.width()), px(twips.height()));
}

void addOperatorGroup(QWidget& window, int width, const std::array<int, 4>& lefts)
{
    auto* group = at(new QGroupBox(&window), 120, 540, width, 495);
    const std::array<const char*, 4> captions{"+", "-", "*", "/"};
    for (std::size_t k = 0; k < captions.size(); ++k) {
        auto* button = at(new QRadioButton(QLatin1String(captions[k]), group), lefts[k], 180, 500, 240);
        button->setFont(face("IPAGothic", 12));
        button->setChecked(k == 0);
    }
}

void addCalcButton(QWidget& window, int width)
{
    auto* calc = at(new QPushButton(QStringLiteral("="), &window), 180, 1740, width, 315);
    calc->setFont(pGothic(12));
    setColor(calc, QPalette::Button, QColor(kCalcButtonColor));
}

// windows/input_window_kit.cpp: a text box, and a value on white.
QLineEdit* box(QWidget& window, int x, int y, int width, const QColor* ink = nullptr)
{
    auto* edit = at(new QLineEdit(QStringLiteral("0"), &window), x, y, width, 315);
    if (ink) {
        setColor(edit, QPalette::Text, *ink);
        setColor(edit, QPalette::WindowText, *ink);
    }
    return edit;
}

QLabel* value(QWidget& window, int x, int y, int width, bool result)
{
    auto* label = at(new QLabel(QStringLiteral("0"), &window), x, y, width, 255);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::ClickFocus);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    setColor(label, QPalette::Window, Qt::white);
    if (result) {
        label->setFont(pGothic(9.75, true));
        setColor(label, QPalette::Text, QColor(kResultTextColor));
        setColor(label, QPalette::WindowText, QColor(kResultTextColor));
    }
    return label;
}

// windows/cartesian_window.cpp: the Cartesian window.
QLineEdit* buildCartesianWindow(QWidget& window)
{
    buildInputWindow(window, QStringLiteral("直交形式"), QRect(1080, 6315, 2460, 2595), QStringLiteral(":/icons/inbox1.png"));
    const QFont unit = pGothic(11.25);
    const QColor z(kZTextColor);
    const QColor w(kWTextColor);
    const auto caption = [&](const char* text, int x, int y, const QFont* font = nullptr) {
        autoSized(new QLabel(QString::fromUtf8(text), &window), x, y, font);
    };
    QLineEdit* first = box(window, 120, 120, 500, &z);
    caption("+", 720, 240);
    box(window, 900, 120, 500, &z);
    caption("i", 1500, 180, &unit);
    addOperatorGroup(window, 2235, {180, 660, 1140, 1620});
    box(window, 120, 1260, 500, &w);
    caption("+", 720, 1380);
    box(window, 900, 1260, 500, &w);
    caption("i", 1500, 1320, &unit);
    addCalcButton(window, 1455);
    value(window, 120, 2220, 705, true);
    caption("+", 900, 2280);
    value(window, 1080, 2220, 705, true);
    const QFont resultUnit = face("Liberation Serif", 12, true, true);
    caption("i", 1920, 2220, &resultUnit);
    return first;
}

// windows/polar_window.cpp: the polar window. Its captions are plain labels here
// (the program draws their runs of blanks wider).
QLineEdit* buildPolarWindow(QWidget& window)
{
    buildInputWindow(window, QStringLiteral("極形式"), QRect(3675, 6315, 3630, 2595), QStringLiteral(":/icons/inbox2.png"));
    const QFont captionFont = pGothic(9.75);
    const auto caption = [&](const char* text, int x, int y, int width) {
        at(new QLabel(QString::fromUtf8(text), &window), x, y, width, 255)->setFont(captionFont);
    };
    caption("( cos           °+ i sin           °)", 720, 180, 2715);
    caption("( cos           °+ i sin           °)", 720, 1320, 2715);
    caption("( cos             °+ i sin            °)", 660, 2220, 3375);
    QLineEdit* first = box(window, 120, 120, 555);
    box(window, 1200, 120, 555);
    value(window, 2580, 180, 555, false);
    addOperatorGroup(window, 2295, {120, 660, 1140, 1680});
    box(window, 120, 1260, 555);
    box(window, 1200, 1260, 555);
    value(window, 2580, 1320, 555, false);
    addCalcButton(window, 1635);
    value(window, 60, 2220, 555, true);
    value(window, 1110, 2220, 705, true);
    value(window, 2595, 2220, 705, true);
    return first;
}

} // namespace

ReplicaWindows::ReplicaWindows()
    : main(nullptr, kWindowFlags), cartesian(nullptr, kWindowFlags), polar(nullptr, kWindowFlags)
{
    buildMainWindow(main);
    buildCartesianWindow(cartesian)->setFocus();
    buildPolarWindow(polar)->setFocus();
}

void ReplicaWindows::show()
{
    // As the program ends its start: the main window, then both input
    // windows, the Cartesian one in front with the focus.
    main.show();
    cartesian.show();
    polar.show();
    cartesian.raise();
    cartesian.activateWindow();
}
