#pragma once

// Probes of the plane's real image in plane units (y up): what a user would
// see at a point, allowing for antialiased edges.

#include "plane/drawing_surface.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <algorithm>
#include <cmath>

// Whether the pixel is the color, or the color partly covering the white
// background (an antialiased edge, a segment straddling two pixel rows):
// pixel = α·color + (1 − α)·white with the same α ≥ 0.4 in every channel.
inline bool isColorOnWhite(QColor pixel, QColor color)
{
    const int p[3] = {pixel.red(), pixel.green(), pixel.blue()};
    const int c[3] = {color.red(), color.green(), color.blue()};
    double alpha = -1;
    for (int k = 0; k < 3; ++k) {
        if (c[k] > 235) { // a channel the color leaves (nearly) full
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

// Calls test(pixel) for the device pixels within `radius` of the point (x, y),
// plane units, until one passes.
template <typename Test>
bool anyPixelNear(const DrawingSurface& surface, double x, double y, int radius, Test&& test)
{
    const QImage& image = surface.image();
    const QPointF centre = surface.toDevice(x, y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(int(centre.x()) + dx, int(centre.y()) + dy);
            if (image.rect().contains(p) && test(image.pixelColor(p)))
                return true;
        }
    }
    return false;
}

// Whether the plane shows the color within a few device pixels of (x, y).
inline bool planeShows(const DrawingSurface& surface, double x, double y, QColor color, int radius = 2)
{
    return anyPixelNear(surface, x, y, radius, [&](QColor pixel) { return isColorOnWhite(pixel, color); });
}

// Whether the pixel has the color's hue: the channel strongest in the color
// leads the pixel's other channels by at least 60.
inline bool hasHueOf(QColor pixel, QColor color)
{
    const int wanted[3] = {color.red(), color.green(), color.blue()};
    const int strongest = int(std::max_element(wanted, wanted + 3) - wanted);
    const int got[3] = {pixel.red(), pixel.green(), pixel.blue()};
    int others = 0;
    for (int c = 0; c < 3; ++c)
        if (c != strongest)
            others = std::max(others, got[c]);
    return got[strongest] - others >= 60;
}

// Whether a pixel within two device pixels of (x, y) has the color's hue.
// Antialiased edges of a segment drawn over another one on the same ray
// blend the two colors, so the exact color may be found nowhere.
inline bool showsHue(const DrawingSurface& surface, double x, double y, QColor color)
{
    return anyPixelNear(surface, x, y, 2, [&](QColor pixel) { return hasHueOf(pixel, color); });
}

// The first and last columns of a widget's own painting that hold ink of the
// color, logical pixels; {-1, -1} when there is none. Ink of a colored text
// is a pixel of its hue (the strongest channel leading the others by at
// least 60), of a black or grey text a pixel darker than mid-grey.
struct InkColumns
{
    int first = -1;
    int last = -1;
};

inline InkColumns inkColumns(QWidget& widget, QColor color)
{
    QImage image = widget.grab().toImage();
    // One logical column may be several device columns on a dense screen.
    const qreal ratio = image.devicePixelRatio();
    const int wanted[3] = {color.red(), color.green(), color.blue()};
    const bool colored = *std::max_element(wanted, wanted + 3) - *std::min_element(wanted, wanted + 3) >= 60;
    auto isInk = [&](QColor pixel) { return colored ? hasHueOf(pixel, color) : qGray(pixel.rgb()) < 128; };
    InkColumns ink;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (isInk(image.pixelColor(x, y))) {
                const int column = int(x / ratio);
                ink.first = ink.first < 0 ? column : ink.first;
                ink.last = column;
                break;
            }
        }
    }
    return ink;
}

// How many pixels of two images of one size differ; -1 for different sizes.
inline int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}
