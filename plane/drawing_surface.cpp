#include "plane/drawing_surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A full turn in radians. The surface uses the true π: the truncated value
// the calculator uses is its callers' business.
constexpr double kTurn = 2 * std::numbers::pi;

// Largest gap between an arc's chords and the true circle, logical px.
constexpr double kArcTolerance = 0.02;

// An arc is sampled only where the view can be seen from its centre, so a
// visible arc needs at most a few hundred points; this bound only stops a
// computation that precision loss (centre and radius near 1e300) has made
// meaningless.
constexpr int kMaxArcPoints = 100000;

// Extra margin around the image, logical px, beyond the pen's width.
constexpr double kClipSlack = 2.0;

// The family the picture box's font is known by; the Debian IPA font stands in.
const QString kSurfaceFontFamily = QStringLiteral("ＭＳ Ｐゴシック");
constexpr double kSurfaceFontPoints = 9.75;

// Halves keep the difference of any two finite doubles finite.
double halfDiff(double b, double a) { return b * 0.5 - a * 0.5; }

// (1 − t)·a + t·b never overflows for t in 0…1.
double lerp(double a, double b, double t) { return (1 - t) * a + t * b; }
QPointF lerp(QPointF a, QPointF b, double t) { return {lerp(a.x(), b.x(), t), lerp(a.y(), b.y(), t)}; }

bool isFinite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Length of a→b, computed from halves so that it overflows only when the
// true length does (then it is +inf).
double distance(QPointF a, QPointF b) { return 2 * std::hypot(halfDiff(b.x(), a.x()), halfDiff(b.y(), a.y())); }

// The part of a segment inside a box: its ends and their parameters along
// the segment (0 at its first point, 1 at its last).
struct Clipped
{
    QPointF from;
    QPointF to;
    double t0 = 0;
    double t1 = 1;
};

// Liang–Barsky in double precision for any finite coordinates, however
// large; a non-finite point gives nothing. An end cut at a side of the box
// lies exactly on it; the other coordinate is as precise as the segment's
// ends allow (a segment with both ends near 1e300 is only known to about
// 1e284, so it lands somewhere in the box, still bounded).
std::optional<Clipped> clipSegment(QPointF a, QPointF b, const QRectF& box)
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
    auto point = [&](double t, int cut, double side) {
        QPointF p = lerp(a, b, t);
        if (cut == 1)
            p.setX(side);
        else if (cut == 2)
            p.setY(side);
        return p;
    };
    return Clipped{point(t0, cut0, side0), point(t1, cut1, side1), t0, t1};
}

// Sutherland–Hodgman against an axis-aligned box, in double precision, so
// that a polygon with far-away corners reaches QPainter as a small one.
QPolygonF clipPolygon(QPolygonF polygon, const QRectF& box)
{
    enum Side { Left, Right, Top, Bottom };
    auto inside = [&](QPointF p, Side side) {
        switch (side) {
        case Left: return p.x() >= box.left();
        case Right: return p.x() <= box.right();
        case Top: return p.y() >= box.top();
        case Bottom: return p.y() <= box.bottom();
        }
        return false;
    };
    auto crossing = [&](QPointF p, QPointF q, Side side) {
        const bool vertical = side == Left || side == Right;
        const double edge = side == Left ? box.left() : side == Right ? box.right() : side == Top ? box.top() : box.bottom();
        const double t = vertical ? halfDiff(edge, p.x()) / halfDiff(q.x(), p.x())
                                  : halfDiff(edge, p.y()) / halfDiff(q.y(), p.y());
        return vertical ? QPointF(edge, lerp(p.y(), q.y(), t)) : QPointF(lerp(p.x(), q.x(), t), edge);
    };
    for (Side side : {Left, Right, Top, Bottom}) {
        QPolygonF out;
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF p = polygon[i];
            const QPointF q = polygon[(i + 1) % polygon.size()];
            const bool pIn = inside(p, side);
            const bool qIn = inside(q, side);
            if (pIn)
                out << p;
            if (pIn != qIn)
                out << crossing(p, q, side);
        }
        polygon = std::move(out);
        if (polygon.isEmpty())
            break;
    }
    return polygon;
}

// A visible stretch of a clipped polyline and how far along the whole
// polyline it starts, logical px (to keep a dash pattern in step).
struct Run
{
    QPolygonF points;
    double offset = 0;
};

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

// An angle's magnitude in 0…2π (radians); a magnitude beyond a turn is
// taken modulo one.
double angleMagnitude(double a)
{
    a = std::abs(a);
    return a > kTurn ? std::fmod(a, kTurn) : a;
}

// A point on a circle about `c`, angle counterclockwise on the screen
// (logical px, y down).
QPointF onCircle(QPointF c, double r, double angle)
{
    return {c.x() + r * std::cos(angle), c.y() - r * std::sin(angle)};
}

} // namespace

DrawingSurface::DrawingSurface(QSize logicalSize, qreal devicePixelRatio, QColor background)
    : BackColor(background)
{
    // The windows install the same substitution; repeating it keeps the
    // surface self-contained (tests and benchmarks without windows).
    QFont::insertSubstitution(kSurfaceFontFamily, QStringLiteral("IPAPGothic"));
    Font = QFont(kSurfaceFontFamily);
    Font.setPointSizeF(kSurfaceFontPoints);
    Font.setBold(true);
    resize(logicalSize, devicePixelRatio);
}

void DrawingSurface::resize(QSize logicalSize, qreal devicePixelRatio)
{
    m_logicalSize = logicalSize.expandedTo(QSize(0, 0));
    m_dpr = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    m_image = QImage(m_logicalSize * m_dpr, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(m_dpr);
    Cls();
}

void DrawingSurface::setView(QWidget* view) { m_view = view; }

void DrawingSurface::Scale(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
}

QPointF DrawingSurface::toLogical(double x, double y) const
{
    return {(x - m_x1) / (m_x2 - m_x1) * m_logicalSize.width(), (y - m_y1) / (m_y2 - m_y1) * m_logicalSize.height()};
}

QPointF DrawingSurface::toDevice(double x, double y) const { return toLogical(x, y) * m_dpr; }

bool DrawingSurface::scaleUsable() const
{
    const double w = ScaleWidth();
    const double h = ScaleHeight();
    return !m_image.isNull() && std::isfinite(m_x1) && std::isfinite(m_y1) && std::isfinite(w) && std::isfinite(h)
           && w != 0 && h != 0;
}

double DrawingSurface::clipMargin() const { return std::max(DrawWidth, 1) + kClipSlack; }

int DrawingSurface::crispDeviceWidth() const
{
    return std::max(1, static_cast<int>(std::lround(std::max(DrawWidth, 1) * m_dpr)));
}

double DrawingSurface::crispDeviceCentre(double c) const
{
    // An odd number of device pixels is centred on a pixel's centre, an even
    // one on a pixel edge; either way, with square ends, every side of the
    // stroke falls on a pixel edge.
    return crispDeviceWidth() % 2 == 1 ? std::floor(c) + 0.5 : std::floor(c + 0.5);
}

QPen DrawingSurface::pen(QColor color, double dashOffset) const
{
    const double width = antialias ? std::max(DrawWidth, 1) : crispDeviceWidth() / m_dpr; // logical px
    QPen p(color);
    p.setWidthF(width);
    p.setJoinStyle(Qt::RoundJoin);
    if (DrawStyle == Dotted) {
        const double dot = std::max(kDotLength, 1.5 * width); // logical px, a dot and a gap each
        // Dash lengths are in pen widths. A square end adds half a width at
        // each end of a dash, so crisp dots are drawn shorter by one width.
        const double on = antialias ? dot : dot - width;
        const double off = antialias ? dot : dot + width;
        p.setCapStyle(antialias ? Qt::FlatCap : Qt::SquareCap);
        p.setDashPattern({on / width, off / width});
        const double phase = std::isfinite(dashOffset) ? std::fmod(dashOffset, 2 * dot) : 0.0;
        p.setDashOffset(phase / width);
    } else {
        p.setCapStyle(antialias ? Qt::RoundCap : Qt::SquareCap);
    }
    return p;
}

template <typename Paint>
void DrawingSurface::paint(Paint&& paintOn)
{
    if (m_image.isNull())
        return;
    {
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing, antialias);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        paintOn(painter);
    }
    changed();
}

void DrawingSurface::strokeSegment(QPainter& painter, QPointF a, QPointF b, QColor color, double dashOffset) const
{
    if (!antialias) {
        auto snap = [&](QPointF p) {
            return QPointF(crispDeviceCentre(p.x() * m_dpr), crispDeviceCentre(p.y() * m_dpr)) / m_dpr;
        };
        a = snap(a);
        b = snap(b);
    }
    painter.setPen(pen(color, dashOffset));
    painter.drawLine(a, b);
}

void DrawingSurface::Cls()
{
    m_image.fill(BackColor);
    CurrentX = 0;
    CurrentY = 0;
    changed();
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, ForeColor); }

void DrawingSurface::Line(double x1, double y1, double x2, double y2, QColor color)
{
    if (!scaleUsable())
        return;
    // Clip in user units, so that nothing is scaled before it is small.
    const double w = m_logicalSize.width();
    const double h = m_logicalSize.height();
    const double marginX = clipMargin() * std::abs(ScaleWidth()) / w;
    const double marginY = clipMargin() * std::abs(ScaleHeight()) / h;
    const QRectF visible(QPointF(std::min(m_x1, m_x2) - marginX, std::min(m_y1, m_y2) - marginY),
                         QPointF(std::max(m_x1, m_x2) + marginX, std::max(m_y1, m_y2) + marginY));
    const QPointF from(x1, y1);
    const QPointF to(x2, y2);
    const auto part = clipSegment(from, to, visible);
    if (!part)
        return;
    // The part clipped off the start, logical px, keeps the dots in place.
    double skipped = 0;
    if (DrawStyle == Dotted && part->t0 > 0) {
        const double halfLength = std::hypot(halfDiff(x2, x1) * w / ScaleWidth(), halfDiff(y2, y1) * h / ScaleHeight());
        skipped = 2 * part->t0 * halfLength;
    }
    const QPointF la = toLogical(part->from.x(), part->from.y());
    const QPointF lb = toLogical(part->to.x(), part->to.y());
    paint([&](QPainter& painter) { strokeSegment(painter, la, lb, color, skipped); });
}

void DrawingSurface::Circle(double x, double y, double radius, QColor color, double start, double end)
{
    if (!scaleUsable() || !std::isfinite(start) || !std::isfinite(end))
        return;
    const QPointF c = toLogical(x, y);
    const double r = std::abs(radius) * m_logicalSize.width() / std::abs(ScaleWidth()); // logical px
    if (!isFinite(c) || !std::isfinite(r) || r == 0)
        return;

    const bool startLine = std::signbit(start);
    const bool endLine = std::signbit(end);
    const double s = angleMagnitude(start);
    double sweep = angleMagnitude(end) - s; // counterclockwise on the screen, 0…2π
    if (sweep < 0)
        sweep += kTurn;
    const bool filled = FillStyle == FillSolid && startLine && endLine;

    const double margin = clipMargin();
    const QRectF view = QRectF(QPointF(0, 0), QSizeF(m_logicalSize)).adjusted(-margin, -margin, margin, margin);
    const double outX = std::max({view.left() - c.x(), 0.0, c.x() - view.right()});
    const double outY = std::max({view.top() - c.y(), 0.0, c.y() - view.bottom()});
    const double nearest = std::hypot(outX, outY);
    const double farthest = std::hypot(std::max(std::abs(c.x() - view.left()), std::abs(c.x() - view.right())),
                                       std::max(std::abs(c.y() - view.top()), std::abs(c.y() - view.bottom())));
    if (nearest > r)
        return; // the disc, and all of the figure with it, misses the view
    // Otherwise, if the view lies inside the disc, the arc passes around it
    // and only the radius lines and the fill can show.
    const bool arcSeen = r < farthest;

    // The angles (counterclockwise from s) at which the view can be seen
    // from the centre: all of them from inside, less than half a turn from
    // outside. Only these parts of the sweep are sampled.
    std::vector<std::pair<double, double>> pieces;
    if (view.contains(c)) {
        pieces.emplace_back(s, s + sweep);
    } else {
        auto direction = [&](QPointF p) { return std::atan2(c.y() - p.y(), p.x() - c.x()); };
        const double towards = direction(view.center());
        double low = 0;
        double high = 0;
        for (QPointF corner : {view.topLeft(), view.topRight(), view.bottomLeft(), view.bottomRight()}) {
            const double off = std::remainder(direction(corner) - towards, kTurn);
            low = std::min(low, off);
            high = std::max(high, off);
        }
        // The window's start moved into s…s + 2π, and one turn before.
        const double first = s + std::fmod(std::fmod(towards + low - s, kTurn) + kTurn, kTurn);
        for (double from : {first, first - kTurn}) {
            const double a0 = std::max(s, from);
            const double a1 = std::min(s + sweep, from + (high - low));
            if (a0 <= a1)
                pieces.emplace_back(a0, a1);
        }
    }

    // Chord step for the tolerance: 2·acos(1 − tol/r), written with asin so
    // that it stays accurate (and non-zero) for a huge radius.
    const double step = r > kArcTolerance / 2 ? 4 * std::asin(std::sqrt(kArcTolerance / (2 * r))) : kTurn / 4;
    std::vector<QPolygonF> fills;
    std::vector<Run> arcs;
    for (const auto& [a0, a1] : pieces) {
        if (a1 <= a0)
            continue;
        QPolygonF rim;
        if (arcSeen) {
            const int n = static_cast<int>(std::clamp(std::ceil((a1 - a0) / step), 1.0, double(kMaxArcPoints)));
            for (int i = 0; i <= n; ++i)
                rim << onCircle(c, r, a0 + (a1 - a0) * i / n);
            for (Run& run : clipPolyline(rim, view)) {
                run.offset += r * (a0 - s);
                arcs.push_back(std::move(run));
            }
        } else if (filled) {
            // The view lies inside the disc, so the sector meets it as the
            // wedge does: a coarse rim beyond the farthest corner will do.
            const int n = static_cast<int>(std::ceil((a1 - a0) / (kTurn / 16)));
            const double reach = farthest / std::cos((a1 - a0) / n / 2) + 1;
            for (int i = 0; i <= n; ++i)
                rim << onCircle(c, reach, a0 + (a1 - a0) * i / n);
        }
        if (filled) {
            rim.prepend(c);
            QPolygonF shape = clipPolygon(rim, view);
            if (shape.size() >= 3 && std::all_of(shape.cbegin(), shape.cend(), isFinite))
                fills.push_back(std::move(shape));
        }
    }

    std::vector<std::pair<QPointF, QPointF>> radii; // clipped, logical px
    std::vector<double> radiusOffsets;
    for (const auto& [wanted, angle] : {std::pair{startLine, s}, std::pair{endLine, s + sweep}}) {
        if (!wanted)
            continue;
        const QPointF tip = onCircle(c, r, angle);
        if (const auto part = clipSegment(c, tip, view)) {
            radii.emplace_back(part->from, part->to);
            radiusOffsets.push_back(part->t0 * r);
        }
    }

    if (fills.empty() && arcs.empty() && radii.empty())
        return;
    paint([&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(FillColor);
        for (const QPolygonF& shape : fills)
            painter.drawPolygon(shape);
        painter.setBrush(Qt::NoBrush);
        for (std::size_t i = 0; i < radii.size(); ++i)
            strokeSegment(painter, radii[i].first, radii[i].second, color, radiusOffsets[i]);
        for (const Run& run : arcs) {
            painter.setPen(pen(color, run.offset));
            painter.drawPolyline(run.points);
        }
    });
}

void DrawingSurface::Print(const QString& text)
{
    if (!scaleUsable() || text.isEmpty())
        return;
    const QPointF at = toLogical(CurrentX, CurrentY);
    if (!isFinite(at))
        return;
    const QFontMetricsF metrics(Font, &m_image);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    const QRectF box = metrics.boundingRect(QRectF(at, QSizeF(0, 0)), flags, text);
    // A line height around the box allows for overhanging glyphs.
    const double slack = metrics.height();
    const QRectF view = QRectF(QPointF(0, 0), QSizeF(m_logicalSize));
    if (!box.adjusted(-slack, -slack, slack, slack).intersects(view))
        return;
    paint([&](QPainter& painter) {
        painter.setFont(Font);
        painter.setPen(ForeColor);
        painter.drawText(box, flags, text);
    });
}

void DrawingSurface::drawImage(const QImage& layer)
{
    if (layer.isNull())
        return;
    // The target is the whole image in logical px; with the same device size
    // the painter's scale makes it a plain pixel-for-pixel blend.
    const QRectF target(QPointF(0, 0), QSizeF(m_image.size()) / m_dpr);
    paint([&](QPainter& painter) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(target, layer, QRectF(layer.rect()));
    });
}

void DrawingSurface::Refresh()
{
    ++m_refreshCount;
    if (m_view)
        m_view->repaint();
    if (!m_pacing)
        return;

    // Frames end on a grid of kFrameInterval steps. A frame that took part
    // of its interval to draw waits only for the rest; one that ran late by
    // less than an interval does not wait, and the next one makes up for it.
    // A frame more than an interval late (or the first one, or one after a
    // pause) starts a new grid: catching up would flash several frames by.
    const auto now = std::chrono::steady_clock::now();
    auto deadline = m_lastRefresh ? *m_lastRefresh + kFrameInterval : now;
    if (!m_lastRefresh || now > deadline + kFrameInterval)
        deadline = now + kFrameInterval;
    m_lastRefresh = deadline;
    std::this_thread::sleep_until(deadline);
}

void DrawingSurface::changed()
{
    if (m_view)
        m_view->update();
}
