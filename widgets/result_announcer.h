// The invisible notification through which a screen reader hears a result:
// a control any window can hold.

#pragma once

#include <QWidget>

// Tells a screen reader the result of "=" without moving the focus: an
// invisible notification in the window, whose name becomes the result and
// which says it is showing again each time, as a desktop notification does
// (AT-SPI: a "notification" object and its state-changed:showing event).
// Screen readers speak such a notification wherever the focus is.
class ResultAnnouncer : public QWidget
{
    Q_OBJECT
public:
    explicit ResultAnnouncer(QWidget* window);

    void announce(const QString& text);

signals:
    // Sent with each announcement, beside the accessibility event (which
    // only a running screen-reader bridge receives).
    void announced(const QString& text);
};
