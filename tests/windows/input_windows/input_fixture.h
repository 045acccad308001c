#pragma once

#include "plane/drawing_surface.h"
#include "plane/plane.h"
#include "windows/form1.h"
#include "windows/inbox1.h"
#include "windows/inbox2.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <cstdlib>

// The three windows wired as the program wires them, with frame pacing off
// so that animations run at full speed.
struct InputWindows
{
    Form1 form1;
    InBox1 inBox1{form1};
    InBox2 inBox2{form1};

    InputWindows()
    {
        inBox1.setPolarWindow(&inBox2);
        form1.setInputWindows(&inBox1, &inBox2);
        form1.surface().setPacing(false);
    }

    // Starts as the program does: the main window comes up and brings up
    // both input windows, the Cartesian one in front. True once that is done.
    bool startUp()
    {
        form1.show();
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == &inBox1; }))
            return false;
        QTest::qWait(50); // lets the start-up's deferred raising run out
        return true;
    }

    // Start texts and the "+" operator in both windows; results untouched.
    void reset()
    {
        for (QLineEdit* box : {inBox1.RealBox[0], inBox1.ImBox[0], inBox1.RealBox[1], inBox1.ImBox[1],
                               inBox2.rBox[0], inBox2.CosTBox[0], inBox2.rBox[1], inBox2.CosTBox[1]})
            box->setText(QStringLiteral("0"));
        inBox1.Operater[0]->setChecked(true);
        inBox2.Operater[0]->setChecked(true);
    }
};

// A control found the way a screen reader finds it: by its accessible name.
template <class T>
T* byAccessibleName(QWidget* window, const QString& name)
{
    for (T* child : window->findChildren<T*>())
        if (child->accessibleName() == name)
            return child;
    return nullptr;
}

// Brings the window to the front and waits until it has the focus.
inline bool activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Replaces a box's text by typing, as a user would.
inline void typeInto(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// The pointer is the default arrow, not the busy shape.
inline bool hasDefaultPointer(const QWidget& window) { return window.cursor().shape() == Qt::ArrowCursor; }

// Whether the pixel is the colour, or the colour partly covering the white
// background (an antialiased edge, a segment straddling two pixel rows):
// pixel = α·colour + (1 − α)·white with the same α ≥ 0.4 in every channel.
inline bool isColorOnWhite(QColor pixel, QColor color)
{
    const int p[3] = {pixel.red(), pixel.green(), pixel.blue()};
    const int c[3] = {color.red(), color.green(), color.blue()};
    double alpha = -1;
    for (int k = 0; k < 3; ++k) {
        if (c[k] > 235) { // a channel the colour leaves (nearly) full
            if (std::abs(p[k] - c[k]) > 24)
                return false;
            continue;
        }
        const double a = double(255 - p[k]) / double(255 - c[k]);
        if (alpha >= 0 && std::abs(a - alpha) > 0.12)
            return false;
        alpha = a;
    }
    return alpha >= 0.4 && alpha <= 1.1;
}

// Whether the plane shows the colour within a few device pixels of the point
// (x, y), plane units with y up.
inline bool planeShows(const DrawingSurface& surface, double x, double y, QColor color, int radius = 2)
{
    const QImage& image = surface.image();
    const QPointF centre = surface.toDevice(x, y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(int(centre.x()) + dx, int(centre.y()) + dy);
            if (image.rect().contains(p) && isColorOnWhite(image.pixelColor(p), color))
                return true;
        }
    }
    return false;
}
