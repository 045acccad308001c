// Announcing a text to a screen reader.

#include "widgets/result_announcer.h"

#include <QAccessible>
#include <QEvent>

ResultAnnouncer::ResultAnnouncer(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("ResultAnnouncer"));
    // Of no size: nothing to see, click or tab to.
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden until there is something to say: a notification speaks when it
    // shows, and a child that is not hidden shows with its window, at start
    // and whenever the window is shown again.
    hide();
    window->installEventFilter(this);
}

void ResultAnnouncer::announce(const QString& text)
{
    setAccessibleName(text);
    // Shown with a window that is not on the screen, it would speak when the
    // window next shows, not now.
    if (!parentWidget()->isVisible())
        return;
    if (!isVisible()) {
        show(); // says it is showing, and showEvent tells the program
        return;
    }
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(text);
}

void ResultAnnouncer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt tells assistive technology that a widget shows right after its
    // show event.
    emit announced(accessibleName());
}

bool ResultAnnouncer::eventFilter(QObject* watched, QEvent* event)
{
    // What was said stays with the window's last showing: showing it again
    // says nothing until the next result.
    if (watched == parentWidget() && event->type() == QEvent::Hide)
        hide();
    return QWidget::eventFilter(watched, event);
}
