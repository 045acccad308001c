// The resting view of a box and its tooltip.

#include "widgets/value_box.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <cmath>

namespace {

// QLineEdit's own room between the contents rectangle and its text, logical
// pixels, left and right (not reachable through its interface).
constexpr int kLineEditTextMargin = 2;

} // namespace

ValueBox::ValueBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

void ValueBox::setValue(const QString& text)
{
    setText(text);
    setSelection(int(text.size()), -int(text.size()));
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

QPointF ValueBox::layOutAtRest(QTextLayout& layout, const TextFit& fit) const
{
    const bool rightToLeft = text().isRightToLeft();
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setText(text());
    layout.setFont(atPoints(font(), fit.points));
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    const QRectF area = textArea();
    if (line.isValid())
        line.setLineWidth(std::max(area.width(), 0.0));
    layout.endLayout();
    if (!line.isValid())
        return area.topLeft();
    // The text's start at the area's edge on its own side: the left for a
    // left-to-right text, the right for a right-to-left one.
    const qreal x = rightToLeft ? area.right() - line.naturalTextWidth() : area.left();
    return {x, area.top() + (area.height() - line.height()) / 2};
}

qreal ValueBox::restingCursorX(int position) const
{
    QTextLayout layout;
    const QPointF origin = layOutAtRest(layout, restingFit());
    return origin.x() + (layout.lineCount() > 0 ? layout.lineAt(0).cursorToX(position) : 0);
}

int ValueBox::restingCursorAt(qreal x) const
{
    QTextLayout layout;
    const QPointF origin = layOutAtRest(layout, restingFit());
    return layout.lineCount() > 0 ? layout.lineAt(0).xToCursor(x - origin.x(), QTextLine::CursorBetweenCharacters)
                                  : 0;
}

void ValueBox::updateToolTip(const TextFit& fit)
{
    const QString tip = valueToolTip(text(), fit.cut);
    if (tip != toolTip())
        setToolTip(tip);
}

bool ValueBox::event(QEvent* event)
{
    // The fit is worked out when a tooltip is asked for, not on every key.
    if (event->type() == QEvent::ToolTip)
        updateToolTip(restingFit());
    return QLineEdit::event(event);
}

void ValueBox::paintEvent(QPaintEvent* event)
{
    if (hasFocus() && !m_restingAnchor) {
        m_drawnAtRest = false;
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    paintAtRest(painter);
}

void ValueBox::paintAtRest(QPainter& painter)
{
    m_drawnAtRest = true;
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const TextFit fit = restingFit();
    updateToolTip(fit);
    QTextLayout layout;
    const QPointF origin = layOutAtRest(layout, fit);
    // While a drag from this view is held, what it selects shows here.
    QList<QTextLayout::FormatRange> selections;
    if (m_restingAnchor && hasSelectedText()) {
        QTextLayout::FormatRange selected;
        selected.start = selectionStart();
        selected.length = selectionLength();
        selected.format.setBackground(palette().brush(QPalette::Highlight));
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections << selected;
    }
    const QRectF area = textArea();
    const QColor ink = palette().color(QPalette::Text);
    painter.setClipRect(area);
    painter.setPen(ink);
    layout.draw(&painter, origin, selections);
    if (!fit.cut)
        return;
    const QFont drawn = atPoints(font(), fit.points);
    if (text().isRightToLeft())
        drawLeftCutMark(painter, area, drawn, palette().color(QPalette::Base), ink);
    else
        drawCutMark(painter, area, drawn, palette().color(QPalette::Base), ink);
}

bool ValueBox::continuesRestingClick(const QMouseEvent& event) const
{
    // The second press of a double click lands where the first one did,
    // although the box shows its editing view by then.
    if (!m_restingClick)
        return false;
    const QPointF moved = event.position() - m_restingClick->at;
    return event.timestamp() - m_restingClick->time <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval())
        && moved.manhattanLength() <= QGuiApplication::styleHints()->startDragDistance();
}

void ValueBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    if (continuesRestingClick(*event)) {
        setCursorPosition(m_restingClick->position);
        event->accept();
        return;
    }
    m_restingClick.reset();
    if (!m_drawnAtRest) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const int position = restingCursorAt(event->position().x());
    m_restingAnchor = position;
    m_restingClick = RestingClick{position, event->position(), event->timestamp()};
    setCursorPosition(position);
    event->accept();
    update();
}

void ValueBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_restingAnchor || !(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    const int position = restingCursorAt(event->position().x());
    setSelection(*m_restingAnchor, position - *m_restingAnchor);
    event->accept();
    update();
}

void ValueBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_restingAnchor) {
        m_restingAnchor.reset();
        update(); // the editing view, from now on
    }
    QLineEdit::mouseReleaseEvent(event);
}

void ValueBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_restingClick) {
        selectWordAt(m_restingClick->position);
        m_restingClick.reset();
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void ValueBox::selectWordAt(int position)
{
    // The word QLineEdit itself selects on a double click at `position`.
    QTextLayout words(text(), font());
    const int next = std::min(position + 1, int(text().size()));
    const int start = words.previousCursorPosition(next, QTextLayout::SkipWords);
    int end = words.nextCursorPosition(start, QTextLayout::SkipWords);
    while (end > position && text().at(end - 1).isSpace())
        --end;
    setSelection(start, end - start);
}
