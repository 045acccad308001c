// Drawing on the persistent image in user coordinates, and showing it.

#include "plane/drawing_surface.h"

#include "plane/clipping.h"

#include <QBitmap>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

namespace {

using clipping::kTurn;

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

// The counterclockwise sweep from one angle's magnitude to the other's, 0…2π.
double sweepBetween(double start, double end)
{
    double sweep = angleMagnitude(end) - angleMagnitude(start);
    if (sweep < 0)
        sweep += kTurn;
    return sweep;
}

// What Circle was asked for, in logical px (y down) and radians.
struct Arc
{
    QPointF centre;
    double radius = 0; // > 0
    double start = 0;  // 0…2π
    double sweep = 0;  // 0…2π, counterclockwise on the screen
    bool startLine = false;
    bool endLine = false;
};

// A radius line, clipped, and the length cut off its start (the centre's
// end), logical px, which keeps its dots in place.
struct RadiusLine
{
    QPointF from;
    QPointF to;
    double dashOffset = 0;
};

// Everything Circle paints, clipped to the view, logical px.
struct ArcFigure
{
    std::vector<QPolygonF> fills;
    std::vector<RadiusLine> radii;
    std::vector<clipping::Run> arcs;

    bool empty() const { return fills.empty() && radii.empty() && arcs.empty(); }
};

// The angle one chord may span for the tolerance: 2·acos(1 − tol/r), written
// with asin so that it stays accurate (and non-zero) for a huge radius.
double chordAngle(double r)
{
    return r > kArcTolerance / 2 ? 4 * std::asin(std::sqrt(kArcTolerance / (2 * r))) : kTurn / 4;
}

// The circle over the angles of `piece` as chords of at most `step` radians.
QPolygonF sampleArc(QPointF c, double r, clipping::AngleRange piece, double step)
{
    const auto [a0, a1] = piece;
    const int n = static_cast<int>(std::clamp(std::ceil((a1 - a0) / step), 1.0, double(kMaxArcPoints)));
    QPolygonF rim;
    for (int i = 0; i <= n; ++i)
        rim << onCircle(c, r, a0 + (a1 - a0) * i / n);
    return rim;
}

// When the view lies inside the disc, the sector meets it as its wedge does:
// a coarse rim just beyond the view's farthest corner (`farthest` from the
// centre) bounds the same part of the view as the true rim.
QPolygonF rimBeyond(QPointF c, double farthest, clipping::AngleRange piece)
{
    const auto [a0, a1] = piece;
    const int n = static_cast<int>(std::ceil((a1 - a0) / (kTurn / 16)));
    // Chords of a circle of this radius stay outside the farthest corner.
    const double reach = farthest / std::cos((a1 - a0) / n / 2) + 1;
    QPolygonF rim;
    for (int i = 0; i <= n; ++i)
        rim << onCircle(c, reach, a0 + (a1 - a0) * i / n);
    return rim;
}

// The sector's piece between the centre and `rim`, if it leaves a shape in the view.
void addFill(std::vector<QPolygonF>& fills, QPointF c, QPolygonF rim, const QRectF& view)
{
    rim.prepend(c);
    QPolygonF shape = clipping::clipPolygon(rim, view);
    if (shape.size() >= 3 && std::all_of(shape.cbegin(), shape.cend(), clipping::isFinite))
        fills.push_back(std::move(shape));
}

// The visible runs of `rim`, their dash offsets counted from the arc's start:
// `along` is how far along the arc the rim begins, logical px.
void addArcRuns(std::vector<clipping::Run>& arcs, const QPolygonF& rim, double along, const QRectF& view)
{
    for (clipping::Run& run : clipping::clipPolyline(rim, view)) {
        run.offset += along;
        arcs.push_back(std::move(run));
    }
}

std::vector<RadiusLine> radiusLines(const Arc& arc, const QRectF& view)
{
    std::vector<RadiusLine> lines;
    const std::pair<bool, double> ends[] = {{arc.startLine, arc.start}, {arc.endLine, arc.start + arc.sweep}};
    for (const auto& [wanted, angle] : ends) {
        if (!wanted)
            continue;
        const QPointF tip = onCircle(arc.centre, arc.radius, angle);
        if (const auto part = clipping::clipSegment(arc.centre, tip, view))
            lines.push_back({part->from, part->to, part->t0 * arc.radius});
    }
    return lines;
}

// The arc, its fill and its radius lines as far as they meet the view. Only
// the angles from which the centre sees the view are sampled, so a huge
// circle costs no more than a small one.
ArcFigure traceArc(const Arc& arc, bool filled, const QRectF& view)
{
    ArcFigure figure;
    const QPointF c = arc.centre;
    const double r = arc.radius;
    if (clipping::nearestDistance(c, view) > r)
        return figure; // the disc, and all of the figure with it, misses the view
    // Otherwise, if the view lies inside the disc, the arc passes around it
    // and only the radius lines and the fill can show.
    const double farthest = clipping::farthestDistance(c, view);
    const bool arcSeen = r < farthest;
    const double step = chordAngle(r);
    for (const clipping::AngleRange& piece : clipping::visibleAngles(c, arc.start, arc.sweep, view)) {
        QPolygonF rim;
        if (arcSeen) {
            rim = sampleArc(c, r, piece, step);
            addArcRuns(figure.arcs, rim, r * (piece.from - arc.start), view);
        } else if (filled) {
            rim = rimBeyond(c, farthest, piece);
        }
        if (filled)
            addFill(figure.fills, c, std::move(rim), view);
    }
    figure.radii = radiusLines(arc, view);
    return figure;
}

} // namespace

DrawingSurface::DrawingSurface(QSize logicalSize, qreal devicePixelRatio, QColor background)
    : BackColor(background)
{
    // The windows install the same substitution; repeating it keeps the
    // surface self-contained (tests and benchmarks without windows).
    QFont::insertSubstitution(kSurfaceFontFamily, QStringLiteral("IPAPGothic"));
    Font = QFont(kSurfaceFontFamily);
    Font.setPointSizeF(kFontPoints);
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

QPointF DrawingSurface::fromLogical(QPointF logical) const
{
    return {m_x1 + logical.x() / m_logicalSize.width() * (m_x2 - m_x1),
            m_y1 + logical.y() / m_logicalSize.height() * (m_y2 - m_y1)};
}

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
    if (m_batchPainter) {
        m_batchPainter->setRenderHint(QPainter::Antialiasing, antialias);
        paintOn(*m_batchPainter);
        m_batchChanged = true;
        return;
    }
    {
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing, antialias);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        paintOn(painter);
    }
    changed();
}

DrawingSurface::Batch::Batch(DrawingSurface& surface) : m_surface(surface)
{
    if (surface.m_image.isNull() || surface.m_batchPainter)
        return;
    // As paint() sets a painter up; each operation sets its own antialiasing.
    m_painter = new QPainter(&surface.m_image);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    surface.m_batchPainter = m_painter;
    surface.m_batchChanged = false;
}

DrawingSurface::Batch::~Batch()
{
    if (!m_painter)
        return;
    delete m_painter;
    m_surface.m_batchPainter = nullptr;
    if (m_surface.m_batchChanged)
        m_surface.changed();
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
    const auto part = clipping::clipSegment(from, to, visible);
    if (!part)
        return;
    // The part clipped off the start, logical px, keeps the dots in place.
    double skipped = 0;
    if (DrawStyle == Dotted && part->t0 > 0) {
        const double halfLength = std::hypot(clipping::halfDiff(x2, x1) * w / ScaleWidth(),
                                             clipping::halfDiff(y2, y1) * h / ScaleHeight());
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
    if (!clipping::isFinite(c) || !std::isfinite(r) || r == 0)
        return;
    const Arc arc{c, r, angleMagnitude(start), sweepBetween(start, end), std::signbit(start), std::signbit(end)};
    const bool filled = FillStyle == FillSolid && arc.startLine && arc.endLine;
    const double margin = clipMargin();
    const QRectF view = QRectF(QPointF(0, 0), QSizeF(m_logicalSize)).adjusted(-margin, -margin, margin, margin);
    const ArcFigure figure = traceArc(arc, filled, view);
    if (figure.empty())
        return;
    paint([&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(FillColor);
        for (const QPolygonF& shape : figure.fills)
            painter.drawPolygon(shape);
        painter.setBrush(Qt::NoBrush);
        for (const RadiusLine& line : figure.radii)
            strokeSegment(painter, line.from, line.to, color, line.dashOffset);
        for (const clipping::Run& run : figure.arcs) {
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
    if (!clipping::isFinite(at))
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

void DrawingSurface::fillMask(const QBitmap& mask, QColor color)
{
    if (mask.isNull())
        return;
    paint([&](QPainter& painter) {
        // Undoes the painter's device-pixel-ratio scale, so that the bitmap
        // lands bit for pixel; Qt then draws a bitmap's set bits straight
        // in the pen's colour, a span per run, without converting it.
        painter.setWorldTransform(QTransform::fromScale(1 / m_dpr, 1 / m_dpr));
        painter.setPen(color);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawPixmap(QPointF(0, 0), mask);
    });
}

void DrawingSurface::Refresh()
{
    showFrame();
    if (m_pacing)
        std::this_thread::sleep_until(nextFrameTime());
}

void DrawingSurface::showFrame()
{
    ++m_refreshCount;
    if (m_view)
        m_view->repaint(m_view->contentsRect());
}

std::chrono::steady_clock::time_point DrawingSurface::nextFrameTime()
{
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
    return deadline;
}

void DrawingSurface::changed()
{
    // Only the image changed: the frame around it stays as it is.
    if (m_view)
        m_view->update(m_view->contentsRect());
}
