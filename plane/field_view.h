#pragma once

#include <QFrame>

class DrawingSurface;

// The on-screen face of the plane's drawing surface: a framed widget whose
// contents rectangle shows the surface's image, pixel for pixel.
class FieldView : public QFrame
{
    Q_OBJECT
public:
    explicit FieldView(DrawingSurface& surface, QWidget* parent = nullptr);

    // Frame width in logical pixels on each side of the image.
    static constexpr int kBorder = 2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawingSurface& m_surface;
};
