#include "plane/drawing_surface.h"

DrawingSurface::DrawingSurface(QSize logicalSize, qreal devicePixelRatio, QColor background)
    : BackColor(background)
{
    Resize(logicalSize, devicePixelRatio);
}

void DrawingSurface::Resize(QSize logicalSize, qreal devicePixelRatio)
{
    m_logicalSize = logicalSize;
    m_dpr = devicePixelRatio;
    m_image = QImage(logicalSize * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(devicePixelRatio);
    Cls();
}

void DrawingSurface::Scale(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
}

QPointF DrawingSurface::toLogical(double x, double y) const { return {x, y}; }
QPointF DrawingSurface::toDevice(double x, double y) const { return {x, y}; }
void DrawingSurface::Cls() { m_image.fill(BackColor); }
void DrawingSurface::Line(double, double, double, double) {}
void DrawingSurface::Line(double, double, double, double, QColor) {}
void DrawingSurface::Circle(double, double, double, QColor, double, double) {}
void DrawingSurface::Print(const QString&) {}
void DrawingSurface::DrawImage(const QImage&) {}
void DrawingSurface::Refresh() { ++m_refreshCount; }
void DrawingSurface::changed() {}
