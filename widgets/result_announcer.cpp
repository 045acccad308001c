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

void installAccessibleRoles()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programRoles);
}
