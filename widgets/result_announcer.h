// A control of our own that speaks a result to a screen reader; any window
// can hold one.

#pragma once

#include <QWidget>

// Tells a screen reader the result of "=" without moving the focus: an
// invisible notification in the window, whose name becomes the result and
// which says it is showing each time, as a desktop notification does
// (AT-SPI: a "notification" object and its state-changed:showing event).
// Screen readers speak such a notification wherever the focus is. It speaks
// only when told to: it stays hidden until the first announcement, and hides
// with its window, so that neither the window's first showing nor a later
// one repeats a result or announces an empty one.
class ResultAnnouncer : public QWidget
{
    Q_OBJECT
public:
    explicit ResultAnnouncer(QWidget* window);

    // Speaks `text` at once where the window is on the screen; in a hidden
    // window it only becomes the name, and nothing is said.
    void announce(const QString& text);

signals:
    // Sent whenever the announcer tells assistive technology that it shows,
    // with what it says, beside the accessibility event (which only a
    // running screen-reader bridge receives).
    void announced(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
