// The drawing surface: the one class that talks to QPainter, a persistent
// image at device resolution with the plane's user scale.

#pragma once

#include "plane/value_font_size.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>

#include <chrono>
#include <optional>

class QBitmap;
class QPainter;
class QWidget;

// A picture box: a persistent image that keeps everything drawn on it until
// Cls, with a user coordinate scale, a current position and pen settings.
//
// The image is kept at device resolution (logical size × device-pixel ratio)
// and every drawing call takes user units; widths are logical pixels.
// Coordinates are clipped in double precision against the visible area
// before anything reaches QPainter, so a huge or non-finite coordinate costs
// nothing and draws only what can be seen; a non-finite one draws nothing.
// A degenerate scale (zero or non-finite width or height) draws nothing.
//
// Rasterising choices:
// - Dotted lines: dots and gaps of kDotLength logical pixels each (3 px, or
//   1.5 pen widths on wider pens), flat ends, the pattern anchored at the
//   line's first point even when that point is clipped away, so that lines
//   redrawn from the same start keep their dots in place.
// - Solid antialiased lines have round ends; crisp lines (antialias false)
//   have square ends and are snapped to the device pixel grid.
// - Arcs are polylines whose chords stray at most 0.02 logical px from the
//   circle, sampled only where the circle can be seen: a huge circle costs
//   no more than a small one.
// - Nothing but the caller moves the current position, except Cls, which
//   returns it to (0, 0); Line, Circle and Print leave it where it was.
class DrawingSurface
{
public:
    enum LineStyle { Solid = 0, Dotted = 2 };
    enum FillMode { FillSolid = 0, FillTransparent = 1 };

    explicit DrawingSurface(QSize logicalSize = QSize(1, 1), qreal devicePixelRatio = 1.0,
                            QColor background = Qt::white);

    // Reallocates the image (for a new size or screen) and clears it.
    void resize(QSize logicalSize, qreal devicePixelRatio);

    const QImage& image() const { return m_image; }
    QSize logicalSize() const { return m_logicalSize; }
    qreal devicePixelRatio() const { return m_dpr; }

    // The widget repainted synchronously by Refresh and scheduled for an
    // update after any other drawing, its contents rectangle only (where a
    // FieldView shows the image). May be null (tests, benchmarks).
    void setView(QWidget* view);

    // --- picture-box properties -------------------------------------------
    // Pen width in logical pixels; below 1 counts as 1.
    int DrawWidth = 1;
    // Solid or Dotted; any other value draws solid.
    int DrawStyle = Solid;
    // FillSolid fills closed figures with FillColor: a sector with both
    // radius lines. An arc without both radius lines is never filled.
    int FillStyle = FillTransparent;
    QColor FillColor = Qt::black;
    // Lines drawn without a colour, and text, use the foreground colour.
    QColor ForeColor = Qt::black;
    QColor BackColor = Qt::white;
    // "ＭＳ Ｐゴシック" 9.75 pt bold (shown as IPAPGothic).
    QFont Font;
    // Current position, user units; Print puts the text's top-left corner here.
    double CurrentX = 0;
    double CurrentY = 0;
    // Segments, arcs, fills and text are antialiased; switch off for the
    // crisp, pixel-aligned axis lines and ticks. Crisp lines are DrawWidth ×
    // devicePixelRatio rounded to whole device pixels wide (at least 1) and
    // their ends and sides fall on pixel edges, so a horizontal or vertical
    // one sets whole pixels only, no grey neighbours. Text stays antialiased.
    bool antialias = true;

    // --- operations --------------------------------------------------------
    // Left edge x1, top edge y1, right edge x2, bottom edge y2 (y1 > y2: y up).
    void Scale(double x1, double y1, double x2, double y2);
    double ScaleLeft() const { return m_x1; }
    double ScaleTop() const { return m_y1; }
    double ScaleWidth() const { return m_x2 - m_x1; }
    double ScaleHeight() const { return m_y2 - m_y1; }

    // User units to logical pixels / device pixels (not clipped; may be huge).
    QPointF toLogical(double x, double y) const;
    QPointF toDevice(double x, double y) const;
    // Logical pixels back to user units: where a point on the image lies on
    // the plane (x to the right, y up after the plane's Scale).
    QPointF fromLogical(QPointF logical) const;

    // Fills the image with BackColor (a transparent BackColor gives fully
    // transparent pixels) and moves the current position to (0, 0).
    void Cls();
    // While one lives, the drawing operations share one painter and the view
    // hears of the change once, at its end: making and ending a painter costs
    // more than a short line, and the axes are a hundred of them.
    class Batch
    {
    public:
        explicit Batch(DrawingSurface& surface);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        DrawingSurface& m_surface;
        QPainter* m_painter = nullptr; // null where an outer batch paints
    };
    void Line(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, QColor color);
    // Arc counterclockwise on the screen from start to end (radians from the
    // positive x direction). A negative angle means its absolute value plus a
    // radius line to that end; with both radius lines and FillSolid the sector
    // is filled with FillColor. The outline uses the given colour.
    // - Sign by std::signbit: −0.0 asks for a radius line at angle 0, so a
    //   sector from 0 passed as (−0.0, −to) is closed and filled; +0.0 has none.
    // - start > end runs through 2π; start == end is an empty arc (only the
    //   radius lines), not a full circle; (0, 2π) is the full circle.
    //   Magnitudes beyond 2π are taken modulo 2π.
    // - radius is in x units and the circle is round in pixels; its sign is
    //   ignored; radius 0, a non-finite value or a centre or radius too large
    //   for a double in pixels draws nothing.
    void Circle(double x, double y, double radius, QColor color, double start, double end);
    // Text with its top-left corner at (CurrentX, CurrentY) in ForeColor and
    // Font, transparent background. The current position does not move.
    void Print(const QString& text);
    // Paints every device pixel whose bit is set in `mask` in `color` and
    // leaves the others alone; bit (x, y) is device pixel (x, y) (used for
    // the cached axes layer).
    void fillMask(const QBitmap& mask, QColor color);

    // Where a crisp line (antialias false) of the current DrawWidth centred at
    // device coordinate `c` is put: its snapped centre, device pixels. Crisp
    // lines with the same snapped centres and ends set the same pixels.
    double crispDeviceCentre(double c) const;

    // Shows the frame on the screen at once (a synchronous repaint of the
    // view), then keeps successive Refresh calls at least one 60 Hz display
    // frame apart so an animation lasts as long on every machine. Waiting
    // sleeps, takes no user input and runs no events. Frames are paced
    // against a running deadline, so n frames take n × kFrameInterval even
    // when drawing a frame takes a varying part of the interval; a frame
    // that ends more than one interval late starts a new deadline instead
    // of letting the following frames rush to catch up.
    void Refresh();
    // The two halves of Refresh, for playing frames from the event loop
    // instead of sleeping between them: showFrame shows and counts the frame
    // at once; nextFrameTime is when the next frame is due on the running
    // deadline, by the same rules as Refresh's wait.
    void showFrame();
    std::chrono::steady_clock::time_point nextFrameTime();
    void setPacing(bool on) { m_pacing = on; }
    bool pacing() const { return m_pacing; }
    int refreshCount() const { return m_refreshCount; }
    void resetRefreshCount() { m_refreshCount = 0; }

    static constexpr std::chrono::nanoseconds kFrameInterval{16'666'667};
    // The size of Font, points, as the picture box has it.
    static constexpr double kFontPoints = kValueFontPoints;
    // Length of a dot and of a gap of the dotted style at widths 1 and 2,
    // logical pixels; wider pens use 1.5 × their width.
    static constexpr double kDotLength = 3.0;

private:
    // Every drawing operation paints through this: a QPainter on the image
    // (logical coordinates, the device-pixel ratio applied by Qt), render
    // hints from antialias, then changed(). Does nothing on a null image.
    template <typename Paint>
    void paint(Paint&& paintOn);
    // The pen for outlines in `colour`: DrawWidth logical px, DrawStyle, with
    // the dash pattern advanced by `dashOffset` logical px.
    QPen pen(QColor color, double dashOffset) const;
    // A segment in logical px, already clipped; crisp mode snaps it here.
    void strokeSegment(QPainter& painter, QPointF a, QPointF b, QColor color, double dashOffset) const;
    // How far beyond the image, logical px, a stroke can still touch it: the
    // pen width plus a margin for antialiasing.
    double clipMargin() const;
    bool scaleUsable() const;
    int crispDeviceWidth() const;
    void changed();

    QImage m_image;
    QPainter* m_batchPainter = nullptr; // a Batch's, while one lives
    bool m_batchChanged = false;
    QSize m_logicalSize;
    qreal m_dpr = 1.0;
    double m_x1 = 0, m_y1 = 0, m_x2 = 1, m_y2 = 1;
    QPointer<QWidget> m_view; // cleared by Qt if the widget goes first
    bool m_pacing = true;
    int m_refreshCount = 0;
    // The deadline of the last paced Refresh: when it was due to return, on
    // the running frame grid. Unset before the first paced frame.
    std::optional<std::chrono::steady_clock::time_point> m_lastRefresh;
};
