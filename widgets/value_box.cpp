// The resting view of a box and its tooltip.

#include "widgets/value_box.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// QLineEdit's own room between the contents rectangle and its text, logical
// pixels, left and right (not reachable through its interface).
constexpr int kLineEditTextMargin = 2;

} // namespace

ValueBox::ValueBox(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    connect(this, &QLineEdit::textChanged, this, &ValueBox::updateToolTip);
    updateToolTip();
}

void ValueBox::setValue(const QString& text)
{
    setText(text);
    setCursorPosition(0);
}

QRectF ValueBox::textArea() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    return QRectF(contents.adjusted(kLineEditTextMargin, 0, -kLineEditTextMargin, 0));
}

TextFit ValueBox::restingFit() const
{
    return fitText(font(), text(), textArea().width());
}

void ValueBox::updateToolTip()
{
    const TextFit fit = restingFit();
    setToolTip(valueToolTip(text(), fit.cut));
}

void ValueBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    updateToolTip();
}

void ValueBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateToolTip();
}

void ValueBox::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRectF area = textArea();
    const TextFit fit = restingFit();
    const QFont drawn = atPoints(font(), fit.points);
    const QColor ink = palette().color(QPalette::Text);
    painter.setClipRect(area);
    painter.setFont(drawn);
    painter.setPen(ink);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (fit.cut)
        drawCutMark(painter, area, drawn, palette().color(QPalette::Base), ink);
}
