#pragma once

#include "core/complex_ops.h"

#include <QColor>
#include <QImage>
#include <QString>

class DrawingSurface;

// The six colours of the plane, set once by InitColors.
struct Palette
{
    QColor ColorZ;         // the segment of z
    QColor ColorW;         // the segment of w
    QColor ColorResult;    // the result and the moving segments of the animations
    QColor ColorGuide;     // dotted guide lines
    QColor ColorTurnFill;  // the larger sector of "*" and "/"
    QColor ColorAngleFill; // the smaller sector of "*" and "/"
};

// The axes and ticks drawn once per field size and surface geometry, so that
// redrawing them costs the same at every field size.
struct AxesLayerCache
{
    QImage layer;          // transparent except for the axes and ticks, device resolution
    double fieldSize = 0;  // the FieldSize it was drawn for (0: none yet)
    QSize deviceSize;
    qreal devicePixelRatio = 0;
};

// The plane's state, owned by the main window for the life of the process.
struct PlaneState
{
    explicit PlaneState(DrawingSurface& s) : surface(s) {}

    DrawingSurface& surface;
    // The largest coordinate shown: 0 until the first SetFieldScale, then
    // always a whole number from 1 to 32767. The plane spans ±1.1·FieldSize.
    double FieldSize = 0;
    Palette palette;
    AxesLayerCache axesCache;
};

void InitColors(PlaneState& plane);
// Reads the field-size text leniently. A value that rounds to 0 or less, or
// beyond the 16-bit range, keeps the previous FieldSize. Sets the scale and
// draws the axes without clearing.
void SetFieldScale(PlaneState& plane, const QString& fieldSizeText);
void DrawAxes(PlaneState& plane);
// Clears the plane, then z and w as segments, then the axes over them.
void DrawParameters(PlaneState& plane, double r1, double i1, double r2, double i2);
// z, w and the result with the axes and names, over what is already drawn.
void DrawResult(PlaneState& plane, double r1, double i1, double r2, double i2, double r3, double i3,
                OperatorCode operater);
void DrawLabels(PlaneState& plane, double r1, double i1, double r2, double i2, double r3, double i3,
                OperatorCode operater);
// Prints the text on the ray of (x, y) just beyond its tip.
void PutLabel(PlaneState& plane, double x, double y, const QString& text);
// A filled sector about the origin; angles in radians.
void DrawSector(PlaneState& plane, double radius, double start, double sweep, QColor colour);
