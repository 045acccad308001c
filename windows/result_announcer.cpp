#include "windows/result_announcer.h"

#include "plane/field_view.h"
#include "windows/form1.h"
#include "windows/reading_order.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* programRoles(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // The windows and the plain widgets that hold controls list them as they
    // are read on the screen, not in their stacking order.
    if (qobject_cast<InputWindow*>(object) || qobject_cast<Form1*>(object))
        return readingOrderInterface(widget, QAccessible::Window);
    if (object->metaObject() == &QWidget::staticMetaObject && !widget->isWindow())
        return readingOrderInterface(widget, QAccessible::Client);
    if (qobject_cast<FieldView*>(object))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (qobject_cast<ResultAnnouncer*>(object))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

} // namespace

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

void installAccessibleRoles()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programRoles);
}
