// Announcing a text to a screen reader.

#include "widgets/result_announcer.h"

#include <QAccessible>

ResultAnnouncer::ResultAnnouncer(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("ResultAnnouncer"));
    // Shown, so that it counts as showing, but of no size: nothing to see,
    // click or tab to.
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ResultAnnouncer::announce(const QString& text)
{
    setAccessibleName(text);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(text);
}
