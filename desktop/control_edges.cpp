// Edges drawn over the application style's own where its own would vanish.

#include "desktop/control_edges.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace {

// Some room above the least contrast: the edge of a round indicator is
// partly covered pixels.
constexpr double kEdgeContrastAimed = 4.5;
// Shades tried between the window colour and the window text.
constexpr int kShadeSteps = 32;

double relativeLuminance(QColor colour)
{
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

QColor mixed(QColor from, QColor to, double share)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// The edge, drawn with a pen of one logical pixel along the inside of
// `rect` (rounded by `radius`, an ellipse where `round`).
void drawEdge(QPainter* painter, const QRectF& rect, QColor colour, qreal radius, bool round = false)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, round || radius > 0);
    painter->setPen(QPen(colour, 1));
    painter->setBrush(Qt::NoBrush);
    const QRectF inside = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    if (round)
        painter->drawEllipse(inside);
    else
        painter->drawRoundedRect(inside, radius, radius);
    painter->restore();
}

} // namespace

double contrastRatio(QColor a, QColor b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor controlEdgeColor(const QPalette& palette)
{
    const QColor ground = palette.color(QPalette::Window);
    const QColor ink = palette.color(QPalette::WindowText);
    if (relativeLuminance(ground) >= relativeLuminance(ink))
        return {}; // a light ground: the style's grey edge
    for (int step = 1; step <= kShadeSteps; ++step) {
        const QColor shade = mixed(ground, ink, double(step) / kShadeSteps);
        if (contrastRatio(shade, ground) >= kEdgeContrastAimed)
            return shade;
    }
    return ink;
}

void ControlEdgeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const QColor edge = controlEdgeColor(option->palette);
    if (!edge.isValid())
        return;
    switch (element) {
    case PE_FrameLineEdit:
    case PE_PanelButtonCommand:
        // Also with the focus: the style marks it inside the edge, in the
        // highlight colour, which may lie close to the ground.
        drawEdge(painter, option->rect, edge, 2);
        break;
    case PE_IndicatorCheckBox:
        drawEdge(painter, option->rect, edge, 0);
        break;
    case PE_IndicatorRadioButton:
        drawEdge(painter, option->rect, edge, 0, true);
        break;
    default:
        break;
    }
}

void ControlEdgeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const QColor edge = controlEdgeColor(option->palette);
    if (control != CC_Slider || !edge.isValid())
        return;
    drawEdge(painter, subControlRect(control, option, SC_SliderGroove, widget), edge, 2);
    drawEdge(painter, subControlRect(control, option, SC_SliderHandle, widget), edge, 2);
}

void installControlEdges()
{
    // Without a base the proxy wraps the style the desktop asks for, made
    // when first needed.
    QApplication::setStyle(new ControlEdgeStyle);
}
