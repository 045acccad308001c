// The input windows' text box, a control of our own: a plain line edit shows
// a long value from wherever its caret last scrolled it.

#pragma once

#include "widgets/text_fit.h"

#include <QLineEdit>

#include <optional>

class QTextLayout;

// A text box that shows its whole value at a glance whenever it is not being
// edited. While it has the focus it is a plain QLineEdit: caret, selection
// and scrolling as the user expects. Without the focus it no longer shows
// wherever the caret last scrolled it to (the tail of a long number, a
// leading minus sign half cut off): it draws its text from its first
// character, in the text's own direction, fitted as a value label fits its
// value (see text_fit.h), with the whole text in the tooltip where even that
// cuts it. The text itself, the caret and the selection stay as the user
// left them; the box's place, size, colours and font are the layout's.
//
// A click on the box so drawn edits what it was drawn under: the press is
// placed through that drawing, and a drag from it selects through it, until
// the button is released and the box shows its editing view.
class ValueBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit ValueBox(const QString& text, QWidget* parent = nullptr);

    // A value the program writes (a conversion's result, a folded angle):
    // selected as a whole with the caret at its start, so that even a box
    // with the focus shows the value's sign and leading digits, and the next
    // key typed replaces the value rather than landing in front of it.
    void setValue(const QString& text);

    // How the text is drawn while the box does not have the focus.
    TextFit restingFit() const;
    // Where the caret position `position` lies in that drawing, as x in the
    // box's coordinates; and the caret position nearest to `x`.
    qreal restingCursorX(int position) const;
    int restingCursorAt(qreal x) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // A press placed through the resting drawing, kept for the double click
    // that may follow it.
    struct RestingClick
    {
        int position;
        QPointF at;
        quint64 time;
    };

    // Where QLineEdit puts its line of text, logical pixels.
    QRectF textArea() const;
    // The text laid out as it is drawn at rest; returns where it starts.
    QPointF layOutAtRest(QTextLayout& layout, const TextFit& fit) const;
    void paintAtRest(QPainter& painter);
    void updateToolTip(const TextFit& fit);
    bool continuesRestingClick(const QMouseEvent& event) const;
    void selectWordAt(int position);

    // What was last drawn: the resting view or the editing one. A press
    // lands on what the user saw, even where the focus has already come.
    bool m_drawnAtRest = false;
    // A button is held since a press on the resting view; where it went.
    std::optional<int> m_restingAnchor;
    std::optional<RestingClick> m_restingClick;
};
