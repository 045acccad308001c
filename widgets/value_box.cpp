// One picture of a box's value, at rest and while edited, and its tooltip.

#include "widgets/value_box.h"

#include <QApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// QLineEdit's own room between the contents rectangle and its text, logical
// pixels, left and right (not reachable through its interface).
constexpr int kLineEditTextMargin = 2;

} // namespace

ValueBox::ValueBox(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    connect(this, &QLineEdit::cursorPositionChanged, this, &ValueBox::caretMoved);
    connect(this, &QLineEdit::selectionChanged, this, &ValueBox::caretMoved);
    connect(this, &QLineEdit::textChanged, this, &ValueBox::caretMoved);
}

ValueBox::~ValueBox() = default;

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

namespace {

// `text` laid out on one line in `font`, drawn from its left.
std::unique_ptr<QTextLayout> laidOut(const QString& text, const QFont& font, bool rightToLeft, qreal width)
{
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Measured as the value labels measure: trailing blanks count.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setLineWidth(std::max(width, 0.0));
    layout->endLayout();
    return layout;
}

} // namespace

const ValueBox::Shown& ValueBox::shown() const
{
    const qreal width = textArea().width();
    if (m_shown.layout && m_shown.width == width && m_shown.text == text() && m_shown.font == font())
        return m_shown;
    // A value cut before and no shorter now is likely cut still: typing on
    // at the end of a long value lays it out once, at the smallest size.
    const bool sameFont = m_shown.layout && m_shown.font == font();
    const qreal pointsBefore = m_shown.fit.points;
    const bool likelyCut =
        sameFont && m_shown.fit.cut && m_shown.width == width && text().size() >= m_shown.text.size();
    m_shown.text = text();
    m_shown.font = font();
    m_shown.width = width;
    m_shown.rightToLeft = m_shown.text.isRightToLeft();
    // Each size tried is laid out as it would be drawn, so that the size
    // chosen is drawn without shaping the text once more: typing fits as
    // it goes.
    qreal laidOutAt = -1;
    qreal widthLaidOut = 0;
    const auto widthAt = [&](qreal points) {
        if (points != laidOutAt) {
            m_shown.layout = laidOut(m_shown.text, atPoints(font(), points), m_shown.rightToLeft, width);
            laidOutAt = points;
            widthLaidOut = m_shown.layout->lineCount() > 0 ? m_shown.layout->lineAt(0).naturalTextWidth() : 0.0;
        }
        return widthLaidOut;
    };
    // Too wide at the smallest size, it is too wide at every larger one.
    if (likelyCut && widthAt(kMinimumValuePoints) > width)
        m_shown.fit = {kMinimumValuePoints, true};
    else
        m_shown.fit = fitText(font(), width, widthAt);
    widthAt(m_shown.fit.points);
    // Typing on at one size keeps the mark: measuring it shapes it anew.
    if (!sameFont || m_shown.fit.points != pointsBefore) {
        m_shown.drawn = atPoints(font(), m_shown.fit.points);
        m_shown.markWidth = cutMarkWidth(m_shown.drawn);
    }
    return m_shown;
}

TextFit ValueBox::shownFit() const
{
    return shown().fit;
}

qreal ValueBox::caretWidth() const
{
    return style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
}

qreal ValueBox::farthestScroll() const
{
    const Shown& now = shown();
    if (!now.fit.cut || now.layout->lineCount() == 0)
        return 0;
    return std::max(0.0, now.layout->lineAt(0).naturalTextWidth() + caretWidth() - now.width);
}

QPointF ValueBox::textOrigin() const
{
    const QRectF area = textArea();
    const Shown& now = shown();
    if (now.layout->lineCount() == 0)
        return area.topLeft();
    const QTextLine line = now.layout->lineAt(0);
    const qreal scroll = std::clamp(m_scroll, 0.0, farthestScroll());
    // The text's start at the area's edge on its own side: the left for a
    // left-to-right text, the right for a right-to-left one.
    const qreal x = now.rightToLeft ? area.right() - line.naturalTextWidth() + scroll : area.left() - scroll;
    return {x, area.top() + (area.height() - line.height()) / 2};
}

qreal ValueBox::shownCursorX(int position) const
{
    const QTextLayout& layout = *shown().layout;
    return textOrigin().x() + (layout.lineCount() > 0 ? layout.lineAt(0).cursorToX(position) : 0);
}

int ValueBox::shownCursorAt(qreal x) const
{
    const QTextLayout& layout = *shown().layout;
    return layout.lineCount() > 0
               ? layout.lineAt(0).xToCursor(x - textOrigin().x(), QTextLine::CursorBetweenCharacters)
               : 0;
}

void ValueBox::followCaret()
{
    const Shown& now = shown();
    const qreal farthest = farthestScroll();
    if (farthest <= 0 || now.layout->lineCount() == 0) {
        m_scroll = 0;
        return;
    }
    // In pixels from the text's first character toward its end, whichever
    // its direction; a cut mark hides what lies under it.
    const QTextLine line = now.layout->lineAt(0);
    const qreal x = line.cursorToX(cursorPosition());
    const qreal along = now.rightToLeft ? line.naturalTextWidth() - x : x;
    const qreal mark = now.markWidth;
    const qreal width = now.width;
    const qreal caret = caretWidth();
    m_scroll = std::clamp(m_scroll, 0.0, farthest);
    if (along - m_scroll < (m_scroll > 0 ? mark : 0))
        m_scroll = std::max(0.0, along - mark);
    else if (along + caret - m_scroll > width - (m_scroll < farthest ? mark : 0))
        m_scroll = std::min(farthest, along + caret + mark - width);
}

void ValueBox::caretMoved()
{
    m_caretMoved = true;
    // The caret shows at once where it went, then blinks from there.
    m_caretShown = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime > 0)
        m_blink.start(flashTime / 2, this);
    update();
}

void ValueBox::settle()
{
    if (m_caretMoved && hasFocus())
        followCaret();
    m_caretMoved = false;
}

void ValueBox::placedByPointer(qreal x)
{
    // The character under a press stays under the pointer; a drag beyond
    // the text's area scrolls on toward where it points.
    const QRectF area = textArea();
    m_caretMoved = x < area.left() || x > area.right();
}

void ValueBox::updateToolTip(const TextFit& fit)
{
    const QString tip = valueToolTip(text(), fit.cut);
    if (tip != toolTip())
        setToolTip(tip);
}

bool ValueBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // The fit is worked out when a tooltip is asked for, not on every key.
        updateToolTip(shownFit());
        break;
    case QEvent::FocusIn: {
        // Taking the focus moves nothing: a Tab's selection of the whole
        // value shows where the value already was. Selected here, as
        // QLineEdit would, but without QLineEdit's selectAll(), which lays
        // out the whole text anew (a tenth of a second for a long paste).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            && !hasSelectedText() && inputMask().isEmpty())
            setSelection(0, int(text().size()));
        const bool handled = QLineEdit::event(event);
        m_caretMoved = false;
        caretMoved();
        m_caretMoved = false;
        return handled;
    }
    case QEvent::FocusOut:
        m_blink.stop();
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            m_scroll = 0;
        update();
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void ValueBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_blink.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    m_caretShown = !m_caretShown;
    update();
}

void ValueBox::inputMethodEvent(QInputMethodEvent* event)
{
    m_composing = !event->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(event);
    update();
}

QVariant ValueBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (m_composing || (query != Qt::ImCursorRectangle && query != Qt::ImAnchorRectangle))
        return QLineEdit::inputMethodQuery(query);
    int position = cursorPosition();
    if (query == Qt::ImAnchorRectangle && hasSelectedText())
        position = position == selectionStart() ? selectionEnd() : selectionStart();
    const QTextLayout& layout = *shown().layout;
    const qreal height = layout.lineCount() > 0 ? layout.lineAt(0).height() : textArea().height();
    return QRectF(shownCursorX(position), textOrigin().y(), caretWidth(), height).toAlignedRect();
}

void ValueBox::paintEvent(QPaintEvent* event)
{
    if (m_composing) {
        QLineEdit::paintEvent(event);
        return;
    }
    settle();
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    paintText(painter);
}

void ValueBox::paintText(QPainter& painter)
{
    const Shown& now = shown();
    updateToolTip(now.fit);
    const QPointF origin = textOrigin();
    QList<QTextLayout::FormatRange> selections;
    if (hasFocus() && hasSelectedText()) {
        QTextLayout::FormatRange selected;
        selected.start = selectionStart();
        selected.length = selectionLength();
        selected.format.setBackground(palette().brush(QPalette::Highlight));
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections << selected;
    }
    const QRectF area = textArea();
    painter.save();
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::Text));
    now.layout->draw(&painter, origin, selections);
    paintCutMarks(painter, origin);
    painter.restore();
    if (hasFocus() && m_caretShown && !isReadOnly()) {
        // The caret may stand just past the area's edge, after the last
        // character of a text that fills it.
        const qreal caret = caretWidth();
        painter.setClipRect(area.adjusted(-caret, 0, caret, 0));
        painter.setPen(palette().color(QPalette::Text));
        now.layout->drawCursor(&painter, origin, cursorPosition(), int(caret));
    }
}

void ValueBox::paintCutMarks(QPainter& painter, const QPointF& origin)
{
    const Shown& now = shown();
    if (!now.fit.cut || now.layout->lineCount() == 0)
        return;
    const QRectF area = textArea();
    const QColor ground = palette().color(QPalette::Base);
    const QColor ink = palette().color(QPalette::Text);
    // Half a pixel either way is rounding, not a hidden character.
    if (origin.x() < area.left() - 0.5)
        drawLeftCutMark(painter, area, now.drawn, ground, ink, now.markWidth);
    if (origin.x() + now.layout->lineAt(0).naturalTextWidth() > area.right() + 0.5)
        drawCutMark(painter, area, now.drawn, ground, ink, 0, now.markWidth);
}

bool ValueBox::continuesClick(const QMouseEvent& event) const
{
    if (!m_click)
        return false;
    const QPointF moved = event.position() - m_click->at;
    return event.timestamp() - m_click->time <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval())
        && moved.manhattanLength() <= QGuiApplication::styleHints()->startDragDistance();
}

void ValueBox::mousePressEvent(QMouseEvent* event)
{
    if (m_composing || event->button() == Qt::RightButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    settle();
    event->accept();
    if (event->button() == Qt::LeftButton && continuesClick(*event)) {
        // The second press of a double click lands where the first did; a
        // third press selects the whole value, as a line edit does.
        if (m_click->count == 2)
            selectAll();
        else
            setCursorPosition(m_click->position);
        m_click->time = event->timestamp();
        m_caretMoved = false;
        return;
    }
    const qreal x = event->position().x();
    const int position = shownCursorAt(x);
    int anchor = position;
    if (event->modifiers() & Qt::ShiftModifier) {
        anchor = !hasSelectedText()                   ? cursorPosition()
                 : cursorPosition() == selectionStart() ? selectionEnd()
                                                        : selectionStart();
        setSelection(anchor, position - anchor);
    } else {
        setCursorPosition(position);
    }
    m_click.reset();
    if (event->button() == Qt::LeftButton) {
        m_dragAnchor = anchor;
        m_click = Click{position, event->position(), event->timestamp(), 1};
    }
    placedByPointer(x);
}

void ValueBox::mouseMoveEvent(QMouseEvent* event)
{
    if (m_composing || !m_dragAnchor || !(event->buttons() & Qt::LeftButton)) {
        if (!(event->buttons() & Qt::LeftButton) || m_composing)
            QLineEdit::mouseMoveEvent(event);
        return;
    }
    settle();
    const qreal x = event->position().x();
    const int position = shownCursorAt(x);
    setSelection(*m_dragAnchor, position - *m_dragAnchor);
    placedByPointer(x);
    event->accept();
}

void ValueBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragAnchor.reset();
    QLineEdit::mouseReleaseEvent(event);
}

void ValueBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_composing || event->button() != Qt::LeftButton || !m_click) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    selectWordAt(m_click->position);
    m_click->count = 2;
    m_dragAnchor.reset();
    m_caretMoved = false;
    event->accept();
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
