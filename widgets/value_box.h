// A text box that shows its whole value at a glance when it is not being
// edited: a control of our own that both input windows use.

#pragma once

#include "widgets/text_fit.h"

#include <QLineEdit>

// A text box that shows its whole value at a glance whenever it is not being
// edited. While it has the focus it is a plain QLineEdit: caret, selection
// and scrolling as the user expects. Without the focus it no longer shows
// wherever the caret last scrolled it to (the tail of a long number, a
// leading minus sign half cut off): it draws its text from the first
// character, fitted as a value label fits its value (see text_fit.h), with
// the whole text in the tooltip where even that cuts it. The text itself,
// the caret and the selection stay as the user left them; the box's place,
// size, colours and font are the layout's.
class ValueBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit ValueBox(const QString& text, QWidget* parent = nullptr);

    // A value the program writes (a conversion's result): the caret goes to
    // its start, so that even a box with the focus shows the value's sign
    // and leading digits rather than its tail.
    void setValue(const QString& text);

    // How the text is drawn while the box does not have the focus.
    TextFit restingFit() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Where QLineEdit puts its line of text, logical pixels.
    QRectF textArea() const;
    void updateToolTip();
};
