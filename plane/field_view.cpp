#include "plane/field_view.h"

#include "plane/drawing_surface.h"

#include <QPainter>

FieldView::FieldView(DrawingSurface& surface, QWidget* parent) : QFrame(parent), m_surface(surface)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorder);
}

void FieldView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), m_surface.image());
}
