// The widget that shows the plane's image in a window: the one place where
// the plane meets the window system.

#pragma once

#include <QFrame>

class DrawingSurface;

// The on-screen face of the plane's drawing surface: a framed widget whose
// contents rectangle shows the surface's image, device pixel for device
// pixel. It paints from the image on every expose and never draws itself:
// the surface repaints it on Refresh and schedules an update after drawing.
class FieldView : public QFrame
{
    Q_OBJECT
public:
    explicit FieldView(DrawingSurface& surface, QWidget* parent = nullptr);

    // Frame width in logical pixels on each side of the image.
    static constexpr int kBorder = 2;
    // The main window's Field picture box, 7000 twips square, is 467 logical
    // px; the plane's image fills it inside the frame.
    static constexpr int kFieldSide = 467;
    static constexpr QSize kImageSize{kFieldSide - 2 * kBorder, kFieldSide - 2 * kBorder};

    // The surface's logical size plus the frame.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawingSurface& m_surface;
};
