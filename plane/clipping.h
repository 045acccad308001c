// Clipping in double precision before anything reaches QPainter, so that
// coordinates of any size are safe: kept apart from the drawing it guards.

#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

// Clipping in double precision, before anything reaches QPainter: segments,
// polygons and polylines cut to an axis-aligned box, and the directions in
// which a box can be seen from a point. Coordinates may be any finite
// doubles, however large; nothing here overflows on its way to an answer
// that fits. Boxes are QRectF with left ≤ right and top ≤ bottom; angles are
// radians counterclockwise with y down (as on the screen), 0 along +x.
namespace clipping {

// A full turn in radians. Geometry here and on the surface uses the true π:
// the truncated value the calculator uses is its callers' business.
inline constexpr double kTurn = 2 * std::numbers::pi;

// Halves keep the difference of any two finite doubles finite.
inline double halfDiff(double b, double a) { return b * 0.5 - a * 0.5; }

// (1 − t)·a + t·b never overflows for t in 0…1.
inline double lerp(double a, double b, double t) { return (1 - t) * a + t * b; }
inline QPointF lerp(QPointF a, QPointF b, double t) { return {lerp(a.x(), b.x(), t), lerp(a.y(), b.y(), t)}; }

inline bool isFinite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Length of a→b, computed from halves so that it overflows only when the
// true length does (then it is +inf).
inline double distance(QPointF a, QPointF b)
{
    return 2 * std::hypot(halfDiff(b.x(), a.x()), halfDiff(b.y(), a.y()));
}

// The part of a segment inside a box: its ends and their parameters along
// the segment (0 at its first point, 1 at its last). The parameters tell a
// caller how much was cut off each end, to keep a dash pattern in place.
struct ClippedSegment
{
    QPointF from;
    QPointF to;
    double t0 = 0;
    double t1 = 1;
};

// Liang–Barsky. A non-finite point gives nothing, and so does a segment
// that misses the box. An end cut at a side of the box lies exactly on it;
// the other coordinate is as precise as the segment's ends allow (a segment
// with both ends near 1e300 is only known to about 1e284).
std::optional<ClippedSegment> clipSegment(QPointF a, QPointF b, const QRectF& box);

// Sutherland–Hodgman, so that a polygon with far-away corners comes out as
// a small one. Empty when nothing of it lies in the box. Every crossing lies
// exactly on its side; along the side it is interpolated from the edge's
// first corner, so it is as precise as that corner allows (from a corner
// near 1e300, about 1e284).
QPolygonF clipPolygon(QPolygonF polygon, const QRectF& box);

// A stretch of a clipped polyline that lies in the box, and how far along
// the whole polyline it starts (in the polyline's units), so that a dash
// pattern drawn from there stays in step with the unclipped line.
struct Run
{
    QPolygonF points;
    double offset = 0;
};

// The visible runs of a polyline, in order. Consecutive segments that stay
// in the box (or only touch its edge) make one run.
std::vector<Run> clipPolyline(const QPolygonF& line, const QRectF& box);

// Distance from `p` to the nearest point of the box (0 inside it) and to its
// farthest corner.
double nearestDistance(QPointF p, const QRectF& box);
double farthestDistance(QPointF p, const QRectF& box);

// A stretch of angles, radians, from ≤ to.
struct AngleRange
{
    double from = 0;
    double to = 0;
};

// The parts of the sweep start…start + sweep (0 ≤ sweep ≤ 2π) in which a ray
// from `centre` can meet the box: all of it from inside the box; from
// outside, a window less than half a turn wide, which the sweep meets in two
// places when the window spans the sweep's start direction. The ranges lie within
// the sweep, in its own terms (start ≤ from ≤ to ≤ start + sweep), and none
// is empty.
std::vector<AngleRange> visibleAngles(QPointF centre, double start, double sweep, const QRectF& box);

} // namespace clipping
