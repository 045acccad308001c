// The plane's procedures (scale, axes, operands, the result's picture) as
// functions over the small plane state the main window owns.

#pragma once

#include "core/complex_ops.h"

#include <QBitmap>
#include <QColor>
#include <QImage>
#include <QRgb>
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

// Every value that decides the pixels of the axes layer: the plane's field
// size and the surface's geometry, scale, foreground colour and line style.
struct AxesLayerKey
{
    double fieldSize = 0; // the FieldSize (0: none yet)
    QSize deviceSize;
    qreal devicePixelRatio = 0;
    // The user scale: left, top, right and bottom edges.
    double scaleX1 = 0, scaleY1 = 0, scaleX2 = 0, scaleY2 = 0;
    QRgb foreground = 0;
    int drawStyle = 0;

    bool operator==(const AxesLayerKey&) const = default;
};

// The axes and ticks drawn once per field size and surface geometry, so that
// redrawing them costs the same at every field size. Only the animations
// redraw the axes many times over; until the first one, DrawAxes draws them
// straight onto the surface, which gives the same pixels, and no layer is
// built: a start-up that shows one picture spends neither the time nor the
// memory.
//
// The layer is one bit per device pixel: the axes and ticks are crisp lines
// in one opaque colour, so a pixel is either set in that colour or left
// alone, and composing the bits in the foreground colour sets the same
// pixels as four bytes of colour and alpha per pixel would (463 × 463 at
// device-pixel ratio 1: 27 KiB instead of 837 KiB).
//
// Invariant: when `layer` is not null it holds exactly the pixels that
// drawing both axes and every tick straight onto the surface (crisp, as
// `key` records) would set. A change of any part of the key rebuilds the
// layer on the next DrawAxes.
struct AxesLayerCache
{
    bool inUse = false; // set by the first animation (keepAxesLayer)
    QBitmap layer;      // set bits: the axes and ticks, device resolution
    AxesLayerKey key;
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
// Axes to ±1.05·FieldSize and a tick 2·FieldSize/100 long at every whole
// number, in the foreground colour. Leaves DrawWidth at 1, which the
// animations rely on. Ticks that would fall on the same device pixels are
// drawn once, and once an animation has asked for the cached layer the
// axes and ticks come from it, so the cost does not grow with FieldSize.
void DrawAxes(PlaneState& plane);
// From now on DrawAxes composes the cached axes layer, built when first
// needed: for the animations, which redraw the axes in every frame.
void keepAxesLayer(PlaneState& plane);
// The same picture as DrawAxes, drawn the slow way: both axes and every tick
// straight onto the surface, crisp. The reference the cached layer must
// match pixel for pixel; not used for the plane itself.
void drawAxesEveryTick(PlaneState& plane);
// Clears the plane, then z and w as segments, then the axes over them.
void DrawParameters(PlaneState& plane, double r1, double i1, double r2, double i2);
// z, w and the result with the axes and names, over what is already drawn.
void DrawResult(PlaneState& plane, double r1, double i1, double r2, double i2, double r3, double i3,
                OperatorCode operater);
void DrawLabels(PlaneState& plane, double r1, double i1, double r2, double i2, double r3, double i3,
                OperatorCode operater);
// The name DrawLabels gives the result of the operator ("z･w" with the
// half-width middle dot U+FF65 for "*"); empty for an unknown code.
QString resultName(OperatorCode operater);
// Prints the text on the ray of (x, y) just beyond its tip: at distance
// |(x, y)| + ScaleWidth/30 from the origin (user units), the gap computed in
// single precision.
void PutLabel(PlaneState& plane, double x, double y, const QString& text);
// A filled sector about the origin, in `colour`: from `start` through `sweep`
// radians (counterclockwise when sweep > 0), both angles folded into 0…2π.
// Leaves DrawWidth 1 and FillStyle transparent.
void DrawSector(PlaneState& plane, double radius, double start, double sweep, QColor color);
