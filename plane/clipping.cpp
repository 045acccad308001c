// The clipping of segments, polygons and polylines, and the sight lines of a box.

#include "plane/clipping.h"

#include <algorithm>
#include <utility>

namespace clipping {

namespace {

enum class Side { Left, Right, Top, Bottom };

bool isVertical(Side side) { return side == Side::Left || side == Side::Right; }

// The box's coordinate along the side: x of a vertical side, y of a horizontal one.
double sideCoordinate(Side side, const QRectF& box)
{
    switch (side) {
    case Side::Left: return box.left();
    case Side::Right: return box.right();
    case Side::Top: return box.top();
    case Side::Bottom: return box.bottom();
    }
    return 0;
}

// Whether `p` lies on the box's side of the line through `side`.
bool inside(QPointF p, Side side, const QRectF& box)
{
    switch (side) {
    case Side::Left: return p.x() >= box.left();
    case Side::Right: return p.x() <= box.right();
    case Side::Top: return p.y() >= box.top();
    case Side::Bottom: return p.y() <= box.bottom();
    }
    return false;
}

// Where p→q crosses the line through `side`; it lies exactly on that line.
QPointF crossing(QPointF p, QPointF q, Side side, const QRectF& box)
{
    const double edge = sideCoordinate(side, box);
    if (isVertical(side)) {
        const double t = halfDiff(edge, p.x()) / halfDiff(q.x(), p.x());
        return {edge, lerp(p.y(), q.y(), t)};
    }
    const double t = halfDiff(edge, p.y()) / halfDiff(q.y(), p.y());
    return {lerp(p.x(), q.x(), t), edge};
}

// One step of Sutherland–Hodgman: the polygon cut by one side's line.
QPolygonF clipToSide(const QPolygonF& polygon, Side side, const QRectF& box)
{
    QPolygonF out;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF p = polygon[i];
        const QPointF q = polygon[(i + 1) % polygon.size()];
        const bool pIn = inside(p, side, box);
        const bool qIn = inside(q, side, box);
        if (pIn)
            out << p;
        if (pIn != qIn)
            out << crossing(p, q, side, box);
    }
    return out;
}

} // namespace

std::optional<ClippedSegment> clipSegment(QPointF a, QPointF b, const QRectF& box)
{
    if (!isFinite(a) || !isFinite(b))
        return std::nullopt;
    const double dx = halfDiff(b.x(), a.x());
    const double dy = halfDiff(b.y(), a.y());
    double t0 = 0;
    double t1 = 1;
    // Which side cut each end: 0 none, 1 a vertical side (x fixed), 2 a horizontal one.
    int cut0 = 0;
    int cut1 = 0;
    double side0 = 0;
    double side1 = 0;
    // Keeps the part where p·t ≤ q (p and q both halved, so the ratio holds).
    auto keep = [&](double p, double q, int kind, double side) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0 && t > t0) {
            t0 = t;
            cut0 = kind;
            side0 = side;
        } else if (p > 0 && t < t1) {
            t1 = t;
            cut1 = kind;
            side1 = side;
        }
        return t0 <= t1;
    };
    if (!(keep(-dx, halfDiff(a.x(), box.left()), 1, box.left()) && keep(dx, halfDiff(box.right(), a.x()), 1, box.right())
          && keep(-dy, halfDiff(a.y(), box.top()), 2, box.top())
          && keep(dy, halfDiff(box.bottom(), a.y()), 2, box.bottom())))
        return std::nullopt;
    // The cut coordinate is set to the side itself: interpolating it from
    // far-away ends could miss the side by more than the box is wide.
    auto point = [&](double t, int cut, double side) {
        QPointF p = lerp(a, b, t);
        if (cut == 1)
            p.setX(side);
        else if (cut == 2)
            p.setY(side);
        return p;
    };
    return ClippedSegment{point(t0, cut0, side0), point(t1, cut1, side1), t0, t1};
}

QPolygonF clipPolygon(QPolygonF polygon, const QRectF& box)
{
    for (Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
        polygon = clipToSide(polygon, side, box);
        if (polygon.isEmpty())
            break;
    }
    return polygon;
}

std::vector<Run> clipPolyline(const QPolygonF& line, const QRectF& box)
{
    std::vector<Run> runs;
    double along = 0;
    bool open = false; // the last run reaches the current point
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1];
        const QPointF b = line[i];
        const double length = distance(a, b);
        if (const auto part = clipSegment(a, b, box)) {
            if (!open || part->t0 > 0)
                runs.push_back({QPolygonF{part->from}, along + part->t0 * length});
            runs.back().points << part->to;
            open = part->t1 >= 1;
        } else {
            open = false;
        }
        along += length;
    }
    return runs;
}

double nearestDistance(QPointF p, const QRectF& box)
{
    const double outX = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double outY = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(outX, outY);
}

double farthestDistance(QPointF p, const QRectF& box)
{
    return std::hypot(std::max(std::abs(p.x() - box.left()), std::abs(p.x() - box.right())),
                      std::max(std::abs(p.y() - box.top()), std::abs(p.y() - box.bottom())));
}

std::vector<AngleRange> visibleAngles(QPointF centre, double start, double sweep, const QRectF& box)
{
    std::vector<AngleRange> ranges;
    auto add = [&](double from, double to) {
        if (from < to)
            ranges.push_back({from, to});
    };
    if (box.contains(centre)) {
        add(start, start + sweep);
        return ranges;
    }
    // The box seen from outside spans less than half a turn about the
    // direction of its centre: the corners' offsets from that direction,
    // folded into −π…π, bound the window.
    auto direction = [&](QPointF p) { return std::atan2(centre.y() - p.y(), p.x() - centre.x()); };
    const double towards = direction(box.center());
    double low = 0;
    double high = 0;
    for (QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const double off = std::remainder(direction(corner) - towards, kTurn);
        low = std::min(low, off);
        high = std::max(high, off);
    }
    // The window's start moved into start…start + 2π, and one turn before.
    const double first = start + std::fmod(std::fmod(towards + low - start, kTurn) + kTurn, kTurn);
    for (double from : {first, first - kTurn})
        add(std::max(start, from), std::min(start + sweep, from + (high - low)));
    return ranges;
}

} // namespace clipping
