#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <chrono>
#include <optional>

class QWidget;

// A picture box: a persistent image that keeps everything drawn on it until
// Cls, with a user coordinate scale, a current position and pen settings.
//
// The image is kept at device resolution (logical size × device-pixel ratio)
// and every drawing call takes user units; widths are logical pixels.
// Coordinates are clipped in double precision against the visible area
// before anything reaches QPainter, so a huge or non-finite coordinate costs
// nothing and draws only what can be seen.
class DrawingSurface
{
public:
    enum LineStyle { Solid = 0, Dotted = 2 };
    enum FillMode { FillSolid = 0, FillTransparent = 1 };

    explicit DrawingSurface(QSize logicalSize = QSize(1, 1), qreal devicePixelRatio = 1.0,
                            QColor background = Qt::white);

    // Reallocates the image (for a new size or screen) and clears it.
    void Resize(QSize logicalSize, qreal devicePixelRatio);

    const QImage& image() const { return m_image; }
    QSize logicalSize() const { return m_logicalSize; }
    qreal devicePixelRatio() const { return m_dpr; }

    // The widget repainted synchronously by Refresh and scheduled for an
    // update after any other drawing. May be null (tests, benchmarks).
    void setView(QWidget* view) { m_view = view; }

    // --- picture-box properties -------------------------------------------
    // Pen width in logical pixels.
    int DrawWidth = 1;
    // Solid or Dotted.
    int DrawStyle = Solid;
    // FillSolid fills closed figures (sectors) with FillColor.
    int FillStyle = FillTransparent;
    QColor FillColor = Qt::black;
    // Lines drawn without a colour, and text, use the foreground colour.
    QColor ForeColor = Qt::black;
    QColor BackColor = Qt::white;
    QFont Font;
    // Current position, user units; Print puts the text's top-left corner here.
    double CurrentX = 0;
    double CurrentY = 0;
    // Segments, arcs, fills and text are antialiased; switch off for the
    // crisp, pixel-aligned axis lines and ticks.
    bool Antialias = true;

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

    void Cls();
    void Line(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, QColor colour);
    // Arc counterclockwise on the screen from start to end (radians from the
    // positive x direction). A negative angle means its absolute value plus a
    // radius line to that end; with both radius lines and FillSolid the sector
    // is filled with FillColor. The outline uses the given colour.
    void Circle(double x, double y, double radius, QColor colour, double start, double end);
    // Text with its top-left corner at (CurrentX, CurrentY), transparent background.
    void Print(const QString& text);
    // Composites an image of the same device size over the whole surface
    // (used for the cached axes layer).
    void DrawImage(const QImage& layer);

    // Shows the frame on the screen at once, then keeps successive Refresh
    // calls at least one 60 Hz display frame apart so an animation lasts as
    // long on every machine. Waiting takes no user input.
    void Refresh();
    void setPacing(bool on) { m_pacing = on; }
    bool pacing() const { return m_pacing; }
    int refreshCount() const { return m_refreshCount; }
    void resetRefreshCount() { m_refreshCount = 0; }

    static constexpr std::chrono::nanoseconds kFrameInterval{16'666'667};

private:
    void changed();

    QImage m_image;
    QSize m_logicalSize;
    qreal m_dpr = 1.0;
    double m_x1 = 0, m_y1 = 0, m_x2 = 1, m_y2 = 1;
    QWidget* m_view = nullptr;
    bool m_pacing = true;
    int m_refreshCount = 0;
    std::optional<std::chrono::steady_clock::time_point> m_lastRefresh;
};
