// The input windows' text box, a control of our own: a plain line edit shows
// a long value from wherever its caret last scrolled it, and at its full size
// where it no longer fits.

#pragma once

#include "widgets/text_fit.h"

#include <QBasicTimer>
#include <QLineEdit>

#include <memory>
#include <optional>

class QTextLayout;

// A text box that shows one picture of its value, at rest and while it is
// edited: drawn from its first character, in the text's own direction,
// fitted as a value label fits its value (see text_fit.h), with the whole
// text in the tooltip where even that cuts it. Taking the focus moves and
// resizes no glyph; the caret and the selection are drawn where that text
// lies, and a press lands on the character drawn under it. Only a value cut
// even at the smallest size scrolls, while the box has the focus, and only
// as far as the caret needs: never on a press, so that the character under
// the pointer stays there. The text itself, the caret and the selection are
// QLineEdit's; the box's place, size, colours and font are the layout's.
//
// While an input method composes, the box draws as a plain QLineEdit: the
// text being composed lives inside QLineEdit only.
class ValueBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit ValueBox(const QString& text, QWidget* parent = nullptr);
    ~ValueBox() override;

    // A value the program writes (a conversion's result, a folded angle):
    // selected as a whole with the caret at its start, so that even a box
    // with the focus shows the value's sign and leading digits, and the next
    // key typed replaces the value rather than landing in front of it.
    void setValue(const QString& text);

    // How the text is drawn, at rest and while edited alike.
    TextFit shownFit() const;
    // Where the caret position `position` lies as drawn now, as x in the
    // box's coordinates; and the caret position nearest to `x`.
    qreal shownCursorX(int position) const;
    int shownCursorAt(qreal x) const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // A press, kept for the double and triple clicks that may follow it.
    struct Click
    {
        int position;
        QPointF at;
        quint64 time;
        int count; // 1: a press, 2: a double click
    };
    // The text as it was last laid out; fitting a long text shapes it
    // several times, so this is redone only when the text, font or width
    // changes, never on a focus change or a caret move.
    struct Shown
    {
        QString text;
        QFont font;
        qreal width = -1;
        TextFit fit;
        bool rightToLeft = false;
        QFont drawn;         // the font at the fitted size
        qreal markWidth = 0; // the cut mark's, in `drawn`
        std::unique_ptr<QTextLayout> layout;
    };

    // Where QLineEdit puts its line of text, logical pixels.
    QRectF textArea() const;
    const Shown& shown() const;
    // Where the laid-out text starts, scrolled as it is now.
    QPointF textOrigin() const;
    qreal caretWidth() const;
    // The farthest the text can scroll from its first character, pixels.
    qreal farthestScroll() const;
    // Scrolls only as far as the caret needs to be seen clear of the cut
    // marks, after the caret has moved by a key or a program's write.
    void followCaret();
    void caretMoved();
    void settle();
    void paintText(QPainter& painter);
    void paintCutMarks(QPainter& painter, const QPointF& origin);
    void updateToolTip(const TextFit& fit);
    bool continuesClick(const QMouseEvent& event) const;
    void selectWordAt(int position);
    // A press or drag placed the caret at `x`: the view scrolls only where
    // the pointer has left the text's area.
    void placedByPointer(qreal x);

    mutable Shown m_shown;
    // How far the view has scrolled from the text's first character, pixels
    // toward its end (left for a left-to-right text). 0 whenever the box
    // does not have the focus.
    qreal m_scroll = 0;
    // The caret moved since the view last followed it.
    bool m_caretMoved = false;
    bool m_composing = false;
    bool m_caretShown = true;
    QBasicTimer m_blink;
    // A button is held since a press; where the press put the caret.
    std::optional<int> m_dragAnchor;
    std::optional<Click> m_click;
};
