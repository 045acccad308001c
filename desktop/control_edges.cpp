// Edges drawn over the application style's own where its own falls short.

#include "desktop/control_edges.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QStyleOption>

#include <cmath>

namespace {

// Some room above the least contrast: the edge of a round indicator is
// partly covered pixels.
constexpr double kEdgeContrastAimed = 4.5;
// On a light ground the edge takes the place of the style's grey line and
// stays as near that grey as the least contrast allows, with the room the
// round indicator's pixels need.
constexpr double kLightEdgeContrastAimed = 3.3;
// How much more a round edge aims for than a straight one.
constexpr double kRoundEdgeFading = 1.25;
// Shades tried between the window colour and the window text.
constexpr int kShadeSteps = 32;

// x^2.4 for x in (0, 1], as x² times the fifth root of x², found by
// Newton's method: std::pow would bring libm's tables into memory at
// start, some 100 KiB of it, for a handful of colours.
double powerTwoPointFour(double x)
{
    const double square = x * x;
    // The chord under the concave root over [0.008, 1], the squares the
    // sRGB curve's power part sees: a start below it, after which each
    // step lands above the root and comes down on it.
    double root = 0.38 + 0.62 * square;
    for (int step = 0; step < 40; ++step) {
        const double fourth = (root * root) * (root * root);
        const double next = (4 * root + square / fourth) / 5;
        if (next >= root && step > 0)
            break;
        root = next;
    }
    return square * root;
}

// sRGB's channel value to linear light, as WCAG 2.1 gives it.
double linearChannel(double value)
{
    return value <= 0.04045 ? value / 12.92 : powerTwoPointFour((value + 0.055) / 1.055);
}

double relativeLuminance(QColor colour)
{
    return 0.2126 * linearChannel(colour.redF()) + 0.7152 * linearChannel(colour.greenF())
           + 0.0722 * linearChannel(colour.blueF());
}

QColor mixed(QColor from, QColor to, double share)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

bool standsOut(QColor edge, const QPalette& palette)
{
    return edge.isValid() && contrastRatio(edge, palette.color(QPalette::Window)) >= kLeastEdgeContrast;
}

bool keyboardFocused(const QStyleOption* option)
{
    return option->state & QStyle::State_HasFocus && option->state & QStyle::State_KeyboardFocusChange;
}

// The style's edge of a control it marks (focused, the default button): the
// highlight darkened, no lighter than a value of 160.
QColor markingEdge(const QPalette& palette)
{
    QColor edge = palette.color(QPalette::Highlight).darker(125);
    if (edge.value() > 160)
        edge.setHsl(edge.hue(), edge.saturation(), 160);
    return edge;
}

// The style's own edge where it marks the control, an invalid colour where
// it does not. Its plain edges are the window colour darkened by 1.4 or
// more faintly, which never reaches 3:1 on any ground (2.0:1 at most).
QColor styleMarkingEdge(QStyle::PrimitiveElement element, const QStyleOption* option)
{
    if (element == QStyle::PE_FrameLineEdit)
        return option->state & QStyle::State_HasFocus ? markingEdge(option->palette) : QColor();
    if (element != QStyle::PE_PanelButtonCommand)
        return keyboardFocused(option) ? markingEdge(option->palette) : QColor();
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const bool enabled = option->state & QStyle::State_Enabled;
    if (!keyboardFocused(option) && !(button && button->features & QStyleOptionButton::DefaultButton && enabled))
        return {};
    // A disabled button's edge is lightened a little.
    return enabled ? markingEdge(option->palette) : markingEdge(option->palette).lighter(115);
}

// The style's edge of the groove's filled part, up to the handle: the darker
// of its edge elsewhere and the highlight darkened.
QColor filledGrooveEdge(const QStyleOption* option)
{
    const QPalette& palette = option->palette;
    const QColor elsewhere = keyboardFocused(option) ? markingEdge(palette)
                                                     : palette.color(QPalette::Window).darker(140);
    const QColor highlight = palette.color(QPalette::Highlight).darker(140);
    return qGray(elsewhere.rgb()) > qGray(highlight.rgb()) ? highlight : elsewhere;
}

QRect filledGroove(const QStyleOptionSlider& slider, QRect groove, const QRect& handle)
{
    if (slider.orientation == Qt::Horizontal)
        slider.upsideDown ? groove.setLeft(handle.right()) : groove.setRight(handle.left());
    else
        slider.upsideDown ? groove.setTop(handle.bottom()) : groove.setBottom(handle.top());
    return groove;
}

// Where the style draws an edge: a pen of one pixel along the inside of
// `rect`, `inset` pixels further in, its corners rounded by `radius`.
QPainterPath roundedEdge(const QRect& rect, qreal inset, qreal radius)
{
    const qreal in = inset + 0.5;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect).adjusted(in, in, -in, -in), radius, radius);
    return path;
}

// The style's circle of an option button: centred a pixel right of and
// below the indicator's centre, its radius half the odd width less one.
QPainterPath roundEdge(const QRect& rect)
{
    const qreal radius = (rect.width() + (rect.width() + 1) % 2) / 2.0 - 1;
    QPainterPath path;
    path.addEllipse(QPointF(rect.center() + QPoint(1, 1)), radius, radius);
    return path;
}

// How the edge of a control the style draws is made, or null for a
// primitive that has none of its own. Made only when it is drawn: most
// controls take the style's plain edge instead (drawSeeded).
using EdgePath = QPainterPath (*)(const QRect&);

EdgePath edgePathOf(QStyle::PrimitiveElement element)
{
    switch (element) {
    case QStyle::PE_FrameLineEdit:
    case QStyle::PE_PanelButtonCommand:
        return [](const QRect& rect) { return roundedEdge(rect, 0, 2); };
    case QStyle::PE_IndicatorCheckBox:
        return [](const QRect& rect) { return roundedEdge(rect, 0, 0); };
    case QStyle::PE_IndicatorRadioButton:
        return roundEdge;
    default:
        return nullptr;
    }
}

void drawEdge(QPainter* painter, const QPainterPath& edge, QColor colour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(colour, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(edge);
    painter->restore();
}

// The plain edge the style draws for a primitive, from the window colour
// it is handed: darker by 1.4 (an option button's by 1.5), a check box's
// then lightened a little.
QColor styleEdgeFrom(QStyle::PrimitiveElement element, QColor window)
{
    switch (element) {
    case QStyle::PE_IndicatorCheckBox:
        return window.darker(140).lighter(110);
    case QStyle::PE_IndicatorRadioButton:
        return window.darker(150);
    default:
        return window.darker(140);
    }
}

// The kinds of plain edge the style derives differently: boxes and buttons,
// check boxes, option buttons.
int edgeKind(QStyle::PrimitiveElement element)
{
    return element == QStyle::PE_IndicatorCheckBox ? 1 : element == QStyle::PE_IndicatorRadioButton ? 2 : 0;
}

// The first shade from `ground` toward black or white, whichever stands
// out more, whose edge (`edgeOf` the shade) stands out from the ground as
// much as aimed, `factor` times; black or white itself where none does.
// Not toward the window text: a layout colours the text of some boxes
// (blue, green), and their edges would take that colour.
template <typename EdgeOf>
QColor firstShadeStandingOut(QColor ground, double factor, EdgeOf edgeOf)
{
    const bool light = contrastRatio(ground, Qt::black) >= contrastRatio(ground, Qt::white);
    const QColor ink = light ? Qt::black : Qt::white;
    const double aimed = (light ? kLightEdgeContrastAimed : kEdgeContrastAimed) * factor;
    for (int step = 1; step <= kShadeSteps; ++step) {
        const QColor shade = mixed(ground, ink, double(step) / kShadeSteps);
        if (contrastRatio(edgeOf(shade), ground) >= aimed)
            return shade;
    }
    return ink;
}

// The window colour to hand the style for a primitive so that the edge it
// derives stands out from `ground` as much as aimed. Kept per kind of edge
// for the ground last asked about: the palettes of most controls share one
// ground.
QColor seededWindow(QStyle::PrimitiveElement element, QColor ground)
{
    struct Seed
    {
        QColor ground;
        QColor window;
    };
    static Seed seeds[3];
    Seed& seed = seeds[edgeKind(element)];
    if (!seed.ground.isValid() || seed.ground != ground) {
        // A round edge is partly covered pixels, which fade it.
        const double round = element == QStyle::PE_IndicatorRadioButton ? kRoundEdgeFading : 1;
        seed = {ground, firstShadeStandingOut(ground, round,
                                              [element](QColor shade) { return styleEdgeFrom(element, shade); })};
    }
    return seed.window;
}

// The palette handed to the style for a primitive: the control's own with
// the seeded window colour. Kept per palette and kind of edge, so that the
// style sees one palette (one cache key) a control, not a new one on every
// paint.
QPalette seededPalette(QStyle::PrimitiveElement element, const QPalette& palette)
{
    constexpr qsizetype kPalettesKept = 64;
    static QHash<QPair<int, qint64>, QPalette> seeded;
    const QPair<int, qint64> key(edgeKind(element), palette.cacheKey());
    auto found = seeded.constFind(key);
    if (found == seeded.cend()) {
        if (seeded.size() >= kPalettesKept)
            seeded.clear();
        QPalette copy = palette;
        copy.setColor(QPalette::Window, seededWindow(element, palette.color(QPalette::Window)));
        found = seeded.insert(key, copy);
    }
    QPalette handed = *found;
    handed.setCurrentColorGroup(palette.currentColorGroup());
    return handed;
}

QColor edgeOnGround(QColor ground)
{
    return firstShadeStandingOut(ground, 1, [](QColor shade) { return shade; });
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
    // Every control asks on every paint, nearly always on the same ground.
    static QColor lastGround;
    static QColor lastEdge;
    const QColor ground = palette.color(QPalette::Window);
    if (!lastGround.isValid() || ground != lastGround) {
        lastGround = ground;
        lastEdge = edgeOnGround(ground);
    }
    return lastEdge;
}

void ControlEdgeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const EdgePath edgePath = edgePathOf(element);
    if (!edgePath) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QColor marking = styleMarkingEdge(element, option);
    if (!marking.isValid()) {
        drawSeeded(element, option, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // The style marks the control in the highlight, not from the window
    // colour: where that mark fades, the edge goes over it.
    if (!standsOut(marking, option->palette))
        drawEdge(painter, edgePath(option->rect), controlEdgeColor(option->palette));
}

// The style draws a plain edge itself, from the window colour it is
// handed: no second stroke over its own, which would cost a start-up a
// tenth of its drawing.
void ControlEdgeStyle::drawSeeded(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const QPalette palette = seededPalette(element, option->palette);
    const auto draw = [&](auto seeded) {
        seeded.palette = palette;
        QProxyStyle::drawPrimitive(element, &seeded, painter, widget);
    };
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
        draw(*frame);
    else if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
        draw(*button);
    else
        draw(*option);
}

void ControlEdgeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider
        || (keyboardFocused(option) && standsOut(markingEdge(option->palette), option->palette)))
        return;
    const QRect groove = subControlRect(control, option, SC_SliderGroove, widget);
    const QRect handle = subControlRect(control, option, SC_SliderHandle, widget);
    const QColor edge = controlEdgeColor(option->palette);
    // The handle lies over the groove, and the filled part keeps the
    // style's edge where that stands out.
    QRegion grooveShown = QRegion(groove) - QRegion(handle.adjusted(1, 1, -1, -1));
    if (standsOut(filledGrooveEdge(option), option->palette))
        grooveShown -= QRegion(filledGroove(*slider, groove, handle));
    painter->save();
    painter->setClipRegion(grooveShown, Qt::IntersectClip);
    drawEdge(painter, roundedEdge(groove, 1, 1), edge);
    painter->restore();
    drawEdge(painter, roundedEdge(handle, 1, 2), edge);
}

void installControlEdges()
{
    // Without a base the proxy wraps the style the desktop asks for, made
    // when first needed.
    QApplication::setStyle(new ControlEdgeStyle);
}
