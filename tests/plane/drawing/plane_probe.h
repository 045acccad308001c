#pragma once

// A plane on a surface of the main window's size, and pixel probes in user
// units on its real image. Probes take user coordinates (y up) and look at
// the device pixel that contains the point.

#include "plane/drawing_surface.h"
#include "plane/field_view.h"
#include "plane/frame_sequence.h"
#include "plane/plane.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <cmath>

// Draws an animation's frames at once, each shown by Refresh as soon as it is
// complete: what the player does with the surface's pacing off, without an
// event loop, so that a test can count the Refresh calls.
inline void playNow(FrameSequence frames, DrawingSurface& surface)
{
    while (frames.drawNextFrame())
        surface.Refresh();
}

struct TestPlane
{
    explicit TestPlane(const QString& fieldSizeText = QStringLiteral("10"), qreal dpr = 1.0)
        : surface(FieldView::kImageSize, dpr)
    {
        surface.setPacing(false);
        InitColors(plane);
        SetFieldScale(plane, fieldSizeText);
    }

    // The device pixel containing the user point (x, y).
    QPoint pixel(double x, double y) const
    {
        const QPointF d = surface.toDevice(x, y);
        return {int(std::floor(d.x())), int(std::floor(d.y()))};
    }

    QRgb at(double x, double y) const
    {
        const QPoint p = pixel(x, y);
        return surface.image().rect().contains(p) ? surface.image().pixel(p) : 0;
    }

    // Whether any pixel within `radius` device pixels of (x, y) has exactly
    // the colour: lines are antialiased, so the pixel nearest a segment's
    // middle may be a blend while its neighbour is not.
    bool colorNear(double x, double y, QColor color, int radius = 1) const
    {
        const QPoint c = pixel(x, y);
        const QImage& img = surface.image();
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint p = c + QPoint(dx, dy);
                if (img.rect().contains(p) && img.pixel(p) == color.rgb())
                    return true;
            }
        return false;
    }

    // Whether any pixel within `radius` device pixels of (x, y) is the colour
    // blended over the white background with at least `minCover` coverage:
    // what an antialiased line's edge leaves.
    bool tintNear(double x, double y, QColor color, int radius = 1, double minCover = 0.3) const
    {
        const QPoint c = pixel(x, y);
        const QImage& img = surface.image();
        const int full[3] = {color.red(), color.green(), color.blue()};
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint p = c + QPoint(dx, dy);
                if (!img.rect().contains(p))
                    continue;
                const QRgb px = img.pixel(p);
                const int got[3] = {qRed(px), qGreen(px), qBlue(px)};
                // Coverage from the channel that moves most away from white.
                int widest = 0;
                for (int i = 1; i < 3; ++i)
                    if (255 - full[i] > 255 - full[widest])
                        widest = i;
                const double cover = double(255 - got[widest]) / (255 - full[widest]);
                bool blend = cover >= minCover && cover <= 1.01;
                for (int i = 0; i < 3; ++i)
                    blend = blend && std::abs(got[i] - (255 - cover * (255 - full[i]))) <= 10;
                if (blend)
                    return true;
            }
        return false;
    }

    // Pixels of the device rectangle that are exactly the colour.
    int countColor(QColor color, QRect area = QRect()) const
    {
        const QImage& img = surface.image();
        if (area.isNull())
            area = img.rect();
        area &= img.rect();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += img.pixel(x, y) == color.rgb();
        return n;
    }

    DrawingSurface surface;
    PlaneState plane{surface};
};

inline bool isDark(QRgb c) { return qGray(c) < 96 && qAlpha(c) == 255; }
