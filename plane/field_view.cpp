// Blitting the plane's image and following the screen's pixel ratio.

#include "plane/field_view.h"

#include "plane/drawing_surface.h"

#include <QPaintEvent>
#include <QPainter>

FieldView::FieldView(DrawingSurface& surface, QWidget* parent) : QFrame(parent), m_surface(surface)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorder);
    // The frame and the opaque image cover every pixel: nothing beneath the
    // view needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize FieldView::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return m_surface.logicalSize() + QSize(frame, frame);
}

void FieldView::paintEvent(QPaintEvent* event)
{
    // The surface updates the image's rectangle only; the frame is drawn
    // when an update reaches it (shown, uncovered, restyled).
    if (!contentsRect().contains(event->rect()))
        QFrame::paintEvent(event);
    QPainter painter(this);
    // The image carries its device-pixel ratio, so at the widget's own ratio
    // it is drawn 1:1 without scaling.
    painter.drawImage(contentsRect().topLeft(), m_surface.image());
}
