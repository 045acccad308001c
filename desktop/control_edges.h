// Edges of the controls the user acts on, on whatever ground the desktop's
// palette gives them.

#pragma once

#include <QColor>
#include <QPalette>
#include <QProxyStyle>

// WCAG 2.1's least contrast of a control's boundary with what surrounds it
// (non-text contrast, 1.4.11).
inline constexpr double kLeastEdgeContrast = 3;

// The contrast ratio of two colours as WCAG 2.1 defines it, 1 to 21.
double contrastRatio(QColor a, QColor b);

// The colour a control's edge is drawn in on the palette's window colour:
// the first shade from the window colour toward black or white, whichever
// stands out more, that stands out from the ground by more than
// kLeastEdgeContrast. The style darkens the
// window colour for its own edges: on a light ground that is a grey line of
// 2.0:1, on a dark or black one it all but vanishes (1.0:1 under a
// white-on-black palette).
QColor controlEdgeColor(const QPalette& palette);

// The application's style with edges that stand out where its own lie, on
// the boxes, option buttons, check boxes, slider grooves and handles and
// push buttons it draws. A plain edge the style draws itself, handed a
// window colour that it derives such an edge from; an edge it marks in the
// highlight (a focused control, the default button), where that fades, and
// the slider's are drawn over its own. Where the style's own edge already
// stands out (those marks, and a slider's filled groove), its pixels stay.
class ControlEdgeStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    void drawSeeded(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                    const QWidget* widget) const;
};

// Wraps the application's style in ControlEdgeStyle; call it once, after the
// QApplication exists and before the first widget is shown.
void installControlEdges();
