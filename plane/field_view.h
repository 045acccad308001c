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

    // The surface's logical size plus the frame.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawingSurface& m_surface;
};
